// One Assimp mesh and one material per palette entry in use. Assimp writes into memory through
// an I/O system of our own, so a failed export leaves nothing, and the files are put in place
// by the same replace-by-rename the modeller's save uses.
#include "convert/model_export.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <cstring>
#include <map>
#include <memory>

#include "convert/default_colours.h"
#include "convert/export_frame.h"
#include "convert/own_export.h"
#include "convert/replace_files.h"

namespace convert {
namespace {

using Files = std::map<std::string, std::string>;

class MemoryStream : public Assimp::IOStream {
 public:
  explicit MemoryStream(std::string& bytes) : bytes_(bytes) {}
  size_t Read(void*, size_t, size_t) override { return 0; }
  size_t Write(const void* buffer, size_t size, size_t count) override {
    const std::size_t n = size * count;
    if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
    std::memcpy(bytes_.data() + pos_, buffer, n);
    pos_ += n;
    return count;
  }
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    std::size_t base = origin == aiOrigin_SET ? 0 : (origin == aiOrigin_CUR ? pos_ : bytes_.size());
    // The glTF writer skips the header, writes the chunks and comes back for it.
    pos_ = base + offset;
    if (pos_ > bytes_.size()) bytes_.resize(pos_);
    return aiReturn_SUCCESS;
  }
  size_t Tell() const override { return pos_; }
  size_t FileSize() const override { return bytes_.size(); }
  void Flush() override {}

 private:
  std::string& bytes_;
  std::size_t pos_ = 0;
};

// Collects what the exporter writes; reading is refused, so nothing outside is looked at.
class MemoryFiles : public Assimp::IOSystem {
 public:
  explicit MemoryFiles(Files& files) : files_(files) {}
  bool Exists(const char* file) const override { return files_.count(file) != 0; }
  char getOsSeparator() const override { return '/'; }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    if (std::strchr(mode, 'w') == nullptr) return nullptr;
    std::string& bytes = files_[file];
    bytes.clear();
    return new MemoryStream(bytes);
  }
  void Close(Assimp::IOStream* stream) override { delete stream; }

 private:
  Files& files_;
};

const char* FormatId(ExportFormat format) {
  switch (format) {
    case ExportFormat::kObj:
      return "obj";
    case ExportFormat::kGlb:
      return "glb2";
    case ExportFormat::kStl:
      return "stlb";
    case ExportFormat::kPly:
      return "ply";
  }
  return "obj";
}

// The lines Assimp opens a text file with, its own comments, give way to the export's mark.
void MarkText(std::string& text, std::string_view comment, std::string_view marker) {
  std::size_t at = 0;
  while (text.compare(at, comment.size(), comment) == 0) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  text = std::string(marker) + "\n" + text.substr(at);
}

void MarkPly(std::string& text) {
  const std::size_t comment = text.find("\ncomment ");
  const std::size_t header_end = text.find("end_header");
  if (comment == std::string::npos || comment > header_end) return;
  const std::size_t end = text.find('\n', comment + 1);
  text.replace(comment + 1, end - comment - 1, kPlyMarker);
}

void MarkStl(std::string& bytes) {
  if (bytes.size() < 80) return;
  std::fill(bytes.begin(), bytes.begin() + 80, '\0');
  std::copy(kStlMarker.begin(), kStlMarker.end(), bytes.begin());
}

std::uint32_t Word(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

void PutWord(std::string& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The glTF binary's JSON: the export's own generator, and no extension declared that nothing
// in the file uses (Assimp declares two for every file it writes).
void MarkGlb(std::string& glb) {
  if (glb.size() < 20 || Word(glb, 16) != 0x4E4F534Au) return;  // "JSON"
  const std::size_t json_length = Word(glb, 12);
  if (20 + json_length > glb.size()) return;
  std::string json = glb.substr(20, json_length);
  const std::size_t asset = json.find("\"asset\":{");
  const std::size_t asset_end = json.find('}', asset);
  if (asset != std::string::npos && asset_end != std::string::npos) {
    json.replace(
        asset, asset_end + 1 - asset,
        "\"asset\":{\"version\":\"2.0\",\"generator\":\"" + std::string(kGltfGenerator) + "\"}");
  }
  const std::size_t used = json.find(",\"extensionsUsed\":[");
  if (used != std::string::npos) {
    const std::size_t used_end = json.find(']', used);
    if (used_end != std::string::npos) json.erase(used, used_end + 1 - used);
  }
  while (!json.empty() && json.back() == ' ') json.pop_back();
  while (json.size() % 4 != 0) json.push_back(' ');
  std::string out = glb.substr(0, 20) + json + glb.substr(20 + json_length);
  PutWord(out, 12, static_cast<std::uint32_t>(json.size()));
  PutWord(out, 8, static_cast<std::uint32_t>(out.size()));
  glb = std::move(out);
}

}  // namespace

bool ExportModel(const model::Model& model, const screen::Palette& palette, ExportFormat format,
                 bool z_up, const std::string& path, ExportSummary& summary, std::string& reason) {
  // Right-handed either way: what stood on Y stands on Z.
  const auto place = [z_up](const model::ModelPoint& p) {
    const std::array<double, 3> e = ExportPosition(p);
    const std::array<double, 3> at = z_up ? std::array<double, 3>{e[0], -e[2], e[1]} : e;
    return aiVector3D(static_cast<float>(at[0]), static_cast<float>(at[1]),
                      static_cast<float>(at[2]));
  };
  summary = ExportSummary{};
  const bool both_windings = format != ExportFormat::kGlb;
  // The counts the model file can hold, as the RenderWare export takes them.
  const int points = std::clamp<int>(model.PointCount, 0, 255);
  const int triangles = std::clamp<int>(model.TriangleCount, 0, 255);

  // The triangles of each colour, colours in the order they first appear.
  std::vector<std::uint8_t> colour_order;
  std::map<std::uint8_t, std::vector<const model::ModelTriangle*>> by_colour;
  for (int j = 1; j <= triangles; ++j) {
    const model::ModelTriangle& t = model.TriangleTable[static_cast<std::size_t>(j)];
    const auto valid = [points](int c) { return c >= 1 && c <= points; };
    if (!valid(t.corner1) || !valid(t.corner2) || !valid(t.corner3)) {
      ++summary.missing_corner;
      continue;
    }
    if (by_colour.find(t.colour) == by_colour.end()) colour_order.push_back(t.colour);
    by_colour[t.colour].push_back(&t);
    ++summary.triangles;
  }
  if (colour_order.empty()) {
    reason = "cannot write " + path + ": the model has no triangles to write";
    return false;
  }

  // Points in no triangle go out as single points where the format has them (STL has not), so
  // that a model still being traced keeps them.
  std::vector<bool> corner_point(static_cast<std::size_t>(points) + 1, false);
  for (const auto& [colour, list] : by_colour) {
    for (const model::ModelTriangle* t : list) {
      for (int p : {int{t->corner1}, int{t->corner2}, int{t->corner3}}) {
        corner_point[static_cast<std::size_t>(p)] = true;
      }
    }
  }
  std::vector<int> loose;
  for (int p = 1; p <= points; ++p) {
    if (!corner_point[static_cast<std::size_t>(p)]) loose.push_back(p);
  }
  if (format == ExportFormat::kStl) {
    summary.loose_left_out = static_cast<int>(loose.size());
    loose.clear();
  }

  // The model's name is the file's base name, as OBJ, STL and PLY readers name the object.
  std::string model_name = path.substr(path.find_last_of('/') + 1);
  model_name = model_name.substr(0, model_name.find_last_of('.'));
  if (model_name.empty()) model_name = "model";
  // OBJ and STL readers take a face's normal as its front: each face copy gets its own corners
  // with the normal of its own winding, so the two sides of a triangle never share one.
  const bool face_normals = format == ExportFormat::kObj || format == ExportFormat::kStl;

  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode(model_name);
  scene->mNumMaterials = static_cast<unsigned>(colour_order.size());
  scene->mMaterials = new aiMaterial*[scene->mNumMaterials];
  scene->mNumMeshes = scene->mNumMaterials + (loose.empty() ? 0 : 1);
  scene->mMeshes = new aiMesh*[scene->mNumMeshes];
  scene->mRootNode->mNumMeshes = scene->mNumMeshes;
  scene->mRootNode->mMeshes = new unsigned[scene->mNumMeshes];

  for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
    const std::uint8_t colour = colour_order[m];
    const Colour c = EntryColour(palette, colour);
    auto* material = new aiMaterial();
    const aiString name("colour_" + std::to_string(colour));
    material->AddProperty(&name, AI_MATKEY_NAME);
    const aiColor4D diffuse(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue), 1.0f);
    // glTF's colours are linear; the palette's are sRGB, as OBJ's Kd and PLY's bytes are taken.
    const aiColor4D base = format == ExportFormat::kGlb
                               ? aiColor4D(static_cast<float>(SrgbToLinear(c.red)),
                                           static_cast<float>(SrgbToLinear(c.green)),
                                           static_cast<float>(SrgbToLinear(c.blue)), 1.0f)
                               : diffuse;
    material->AddProperty(&base, 1, AI_MATKEY_COLOR_DIFFUSE);
    material->AddProperty(&base, 1, AI_MATKEY_BASE_COLOR);
    const int two_sided = both_windings ? 0 : 1;
    material->AddProperty(&two_sided, 1, AI_MATKEY_TWOSIDED);
    scene->mMaterials[m] = material;

    // The mesh's own copy of each point it uses, in point order.
    const std::vector<const model::ModelTriangle*>& list = by_colour[colour];
    std::map<int, unsigned> vertex_of;
    for (const model::ModelTriangle* t : list) {
      for (int p : {int{t->corner1}, int{t->corner2}, int{t->corner3}}) vertex_of.emplace(p, 0u);
    }
    auto* mesh = new aiMesh();
    // glTF joins a node's meshes into one, named after the first: the model's name.
    mesh->mName = format == ExportFormat::kGlb ? aiString(model_name) : name;
    mesh->mMaterialIndex = m;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumFaces = static_cast<unsigned>(list.size() * (both_windings ? 2 : 1));
    mesh->mNumVertices =
        face_normals ? 3 * mesh->mNumFaces : static_cast<unsigned>(vertex_of.size());
    mesh->mVertices = new aiVector3D[mesh->mNumVertices];
    if (face_normals) mesh->mNormals = new aiVector3D[mesh->mNumVertices];
    if (format == ExportFormat::kPly) mesh->mColors[0] = new aiColor4D[mesh->mNumVertices];
    if (!face_normals) {
      unsigned next = 0;
      for (auto& [p, v] : vertex_of) {
        v = next++;
        mesh->mVertices[v] = place(model.PointTable[static_cast<std::size_t>(p)]);
        if (mesh->mColors[0] != nullptr) mesh->mColors[0][v] = diffuse;
      }
    }
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    unsigned f = 0;
    auto add_face = [&](int a, int b, int c3) {
      aiFace& face = mesh->mFaces[f];
      face.mNumIndices = 3;
      if (!face_normals) {
        face.mIndices = new unsigned[3]{vertex_of[a], vertex_of[b], vertex_of[c3]};
        ++f;
        return;
      }
      const unsigned first = 3 * f++;
      face.mIndices = new unsigned[3]{first, first + 1, first + 2};
      const int corners[3] = {a, b, c3};
      for (unsigned k = 0; k < 3; ++k) {
        mesh->mVertices[first + k] = place(model.PointTable[static_cast<std::size_t>(corners[k])]);
      }
      aiVector3D normal = (mesh->mVertices[first + 1] - mesh->mVertices[first]) ^
                          (mesh->mVertices[first + 2] - mesh->mVertices[first]);
      normal.NormalizeSafe();
      for (unsigned k = 0; k < 3; ++k) mesh->mNormals[first + k] = normal;
    };
    for (const model::ModelTriangle* t : list) {
      // The windings of the RenderWare export: the triangle's own order, then reversed.
      add_face(t->corner2, t->corner3, t->corner1);
      if (both_windings) add_face(t->corner1, t->corner3, t->corner2);
    }
    summary.faces += static_cast<int>(mesh->mNumFaces);
    scene->mMeshes[m] = mesh;
    scene->mRootNode->mMeshes[m] = m;
  }
  if (!loose.empty()) {
    const unsigned m = scene->mNumMaterials;
    auto* mesh = new aiMesh();
    mesh->mName = aiString("points");
    mesh->mMaterialIndex = 0;
    mesh->mPrimitiveTypes = aiPrimitiveType_POINT;
    mesh->mNumVertices = static_cast<unsigned>(loose.size());
    mesh->mVertices = new aiVector3D[mesh->mNumVertices];
    mesh->mNumFaces = mesh->mNumVertices;
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    if (format == ExportFormat::kPly) mesh->mColors[0] = new aiColor4D[mesh->mNumVertices];
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      mesh->mVertices[v] = place(model.PointTable[static_cast<std::size_t>(loose[v])]);
      if (mesh->mColors[0] != nullptr) mesh->mColors[0][v] = aiColor4D(1, 1, 1, 1);
      mesh->mFaces[v].mNumIndices = 1;
      mesh->mFaces[v].mIndices = new unsigned[1]{v};
    }
    scene->mMeshes[m] = mesh;
    scene->mRootNode->mMeshes[m] = m;
  }
  summary.points = static_cast<int>(std::count(corner_point.begin(), corner_point.end(), true)) +
                   static_cast<int>(loose.size());
  summary.colours = static_cast<int>(colour_order.size());

  Files files;
  Assimp::Exporter exporter;
  exporter.SetIOHandler(new MemoryFiles(files));  // the exporter owns and deletes it
  if (exporter.Export(scene.get(), FormatId(format), path) != aiReturn_SUCCESS) {
    reason = "cannot write " + path + ": " + exporter.GetErrorString();
    return false;
  }
  if (files.empty()) {
    reason = "cannot write " + path + ": Assimp wrote nothing";
    return false;
  }

  for (auto& [name, bytes] : files) {
    const bool main_file = name == path;
    if (format == ExportFormat::kObj) MarkText(bytes, "#", kObjMarker);
    if (format == ExportFormat::kPly && main_file) MarkPly(bytes);
    if (format == ExportFormat::kStl && main_file) MarkStl(bytes);
    if (format == ExportFormat::kGlb && main_file) MarkGlb(bytes);
  }

  // The main file last, so that a file it names is always in place before it.
  std::vector<OutputFile> out;
  for (const auto& [name, bytes] : files) {
    if (name != path) out.push_back({name, {bytes.begin(), bytes.end()}});
  }
  if (files.count(path) != 0) out.push_back({path, {files[path].begin(), files[path].end()}});
  if (!ReplaceFiles(out, reason)) return false;
  std::vector<std::string> order;
  for (const OutputFile& f : out) order.push_back(f.name);
  summary.files.push_back(path);
  for (const std::string& name : order)
    if (name != path) summary.files.push_back(name);
  return true;
}

}  // namespace convert
