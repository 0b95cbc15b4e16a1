// Assimp splits points by face, normal and texture coordinate; the model wants one point per
// place, so points are joined again by their exact position. Assimp's own post-processing
// assumes well-formed input (with some malformed files it stops the program), so the scene is
// taken as read, every index checked, and only then triangulated by Assimp; the flattening of
// the node tree is done here.
#include "convert/mesh_reader.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <sys/stat.h>

#include <algorithm>
#include <assimp/DefaultLogger.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/Importer.hpp>
#include <assimp/LogStream.hpp>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "convert/default_colours.h"
#include "convert/ply_face_colours.h"
#include "import/picture_reader.h"
#include "platform/dos_file.h"

namespace convert {
namespace {

// The files a mesh names (an OBJ's material library, a glTF's buffers) are found beside it
// without regard to case, as every file of these programs is. Only plain files are opened: a
// mesh naming a device or a pipe gets nothing. Each name that cannot be opened is kept once.
class CaseFreeFiles : public Assimp::DefaultIOSystem {
 public:
  CaseFreeFiles(std::string folder, std::vector<std::string>& missing)
      : folder_(std::move(folder)), missing_(missing) {}
  bool Exists(const char* file) const override { return Find(file).has_value(); }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    const std::optional<std::string> name = Find(file);
    if (!name) {
      if (std::find(missing_.begin(), missing_.end(), file) == missing_.end()) {
        missing_.emplace_back(file);
      }
      return nullptr;
    }
    return DefaultIOSystem::Open(name->c_str(), mode);
  }

 private:
  std::optional<std::string> Find(const char* file) const {
    std::string path = file;
    if (!folder_.empty() && !path.empty() && path[0] != '/') path = folder_ + "/" + path;
    const std::optional<std::string> name = platform::ResolveFileName(path);
    struct stat info {};
    if (!name || stat(name->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return name;
  }

  std::string folder_;
  std::vector<std::string>& missing_;
};

// Assimp's glTF reader drops a face that names a vertex outside its mesh with no more than a
// warning in its log; the log is watched for it, so that such a file is refused as the OBJ and
// PLY readers refuse it.
constexpr const char* kDroppedFaces = "out-of-range indices";
constexpr const char* kOutsideItsMesh = "a face names a vertex outside its mesh";

class WarningWatch : public Assimp::LogStream {
 public:
  explicit WarningWatch(bool& dropped_faces) : dropped_faces_(dropped_faces) {}
  void write(const char* message) override {
    if (std::strstr(message, kDroppedFaces) != nullptr) dropped_faces_ = true;
  }

 private:
  bool& dropped_faces_;
};

// The log is the library's own, made for one reading and ended with it.
class LogForOneReading {
 public:
  explicit LogForOneReading(bool& dropped_faces) {
    Assimp::DefaultLogger::create(nullptr, Assimp::Logger::NORMAL, 0);
    Assimp::DefaultLogger::get()->attachStream(new WarningWatch(dropped_faces),
                                               Assimp::Logger::Warn | Assimp::Logger::Err);
  }
  ~LogForOneReading() { Assimp::DefaultLogger::kill(); }
  LogForOneReading(const LogForOneReading&) = delete;
  LogForOneReading& operator=(const LogForOneReading&) = delete;
};

bool CheckIndices(const aiScene& scene, std::string& reason) {
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    const aiMesh* in = scene.mMeshes[m];
    if (in == nullptr) continue;
    if (in->mNumVertices > 0 && in->mVertices == nullptr) {
      reason = "a mesh has no vertex positions";
      return false;
    }
    for (unsigned f = 0; f < in->mNumFaces; ++f) {
      const aiFace& face = in->mFaces[f];
      if (face.mNumIndices > 0 && face.mIndices == nullptr) {
        reason = "a face has no vertex numbers";
        return false;
      }
      for (unsigned k = 0; k < face.mNumIndices; ++k) {
        if (face.mIndices[k] >= in->mNumVertices) {
          reason = kOutsideItsMesh;
          return false;
        }
      }
    }
  }
  return true;
}

// A material's look: its colour (white where the file gives none, as glTF defines a missing
// material, for every format alike) and the picture of its colour texture, if it has one that
// could be read.
struct Look {
  Colour colour;
  bool textured = false;
  import::WholePicture picture;
};

// glTF keeps its colours linear; every other format here keeps them as sRGB numbers.
bool LinearColours(std::span<const std::uint8_t> bytes, const std::string& extension) {
  if (extension == ".gltf" || extension == ".glb") return true;
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
}

// OFF has no materials: the one Assimp gives it is its own grey.
bool WithoutMaterials(std::span<const std::uint8_t> bytes, const std::string& extension) {
  if (extension == ".off") return true;
  for (const char* keyword : {"OFF", "COFF", "NOFF", "CNOFF"}) {
    const std::size_t n = std::strlen(keyword);
    if (bytes.size() > n && std::memcmp(bytes.data(), keyword, n) == 0 &&
        (bytes[n] == '\n' || bytes[n] == '\r' || bytes[n] == ' ')) {
      return true;
    }
  }
  return false;
}

Colour Texel(const import::WholePicture& p, int x, int y) {
  const std::size_t at =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x);
  const import::Rgb rgb =
      p.indexed ? p.palette[std::min<std::size_t>(p.indices[at], p.palette.size() - 1)]
                : p.colours[at];
  return {rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0};
}

class Looks {
 public:
  Looks(const aiScene& scene, Assimp::IOSystem& files, bool linear, bool materials,
        std::vector<std::string>& notes)
      : scene_(scene), files_(files), linear_(linear), materials_(materials), notes_(notes) {}

  const Look& Of(unsigned material) {
    auto it = looks_.find(material);
    if (it != looks_.end()) return it->second;
    Look& look = looks_[material];
    if (!materials_ || material >= scene_.mNumMaterials || scene_.mMaterials[material] == nullptr) {
      return look;
    }
    const aiMaterial& m = *scene_.mMaterials[material];
    aiString name;
    // Assimp gives a mesh without a material of its own a grey default one.
    if (m.Get(AI_MATKEY_NAME, name) == aiReturn_SUCCESS &&
        name == aiString(AI_DEFAULT_MATERIAL_NAME)) {
      return look;
    }
    aiColor4D c;
    if ((linear_ && m.Get(AI_MATKEY_BASE_COLOR, c) == aiReturn_SUCCESS) ||
        m.Get(AI_MATKEY_COLOR_DIFFUSE, c) == aiReturn_SUCCESS) {
      look.colour = {c.r, c.g, c.b};
    }
    aiString file;
    if (m.GetTexture(aiTextureType_BASE_COLOR, 0, &file) != aiReturn_SUCCESS &&
        m.GetTexture(aiTextureType_DIFFUSE, 0, &file) != aiReturn_SUCCESS) {
      return look;
    }
    std::vector<std::uint8_t> bytes;
    const aiTexture* embedded = scene_.GetEmbeddedTexture(file.C_Str());
    if (embedded != nullptr && embedded->mHeight == 0) {
      const auto* data = reinterpret_cast<const std::uint8_t*>(embedded->pcData);
      bytes.assign(data, data + embedded->mWidth);
    } else if (embedded != nullptr) {
      // Texels as they stand, four bytes each.
      look.picture.width = static_cast<int>(embedded->mWidth);
      look.picture.height = static_cast<int>(embedded->mHeight);
      const std::size_t n = std::size_t{embedded->mWidth} * embedded->mHeight;
      for (std::size_t i = 0; i < n; ++i) {
        const aiTexel& t = embedded->pcData[i];
        look.picture.colours.push_back({t.r, t.g, t.b});
      }
      look.textured = n > 0;
      return look;
    } else {
      Assimp::IOStream* stream = files_.Open(file.C_Str(), "rb");
      if (stream == nullptr) return look;  // the files note it as missing
      bytes.resize(stream->FileSize());
      bytes.resize(stream->Read(bytes.data(), 1, bytes.size()));
      files_.Close(stream);
    }
    std::string reason;
    if (!import::ReadPicture(bytes, look.picture, reason)) {
      notes_.push_back("cannot read the texture " + std::string(file.C_Str()) + ": " + reason);
      return look;
    }
    look.textured = look.picture.width > 0 && look.picture.height > 0;
    return look;
  }

  // The colour of a triangle: its material's, times the mean of its corners' colours where the
  // mesh has them, times its texture at the triangle's centre; multiplied in the file's own
  // terms (linear light for glTF) and given back as sRGB.
  Colour Triangle(const aiMesh& in, const unsigned corner[3], const Colour* face_colour) {
    const Look& look = Of(in.mMaterialIndex);
    Colour c = look.colour;
    if (face_colour != nullptr) {
      c = {c.red * face_colour->red, c.green * face_colour->green, c.blue * face_colour->blue};
    } else if (in.mColors[0] != nullptr) {
      Colour mean{0, 0, 0};
      for (unsigned k = 0; k < 3; ++k) {
        mean.red += in.mColors[0][corner[k]].r / 3.0;
        mean.green += in.mColors[0][corner[k]].g / 3.0;
        mean.blue += in.mColors[0][corner[k]].b / 3.0;
      }
      c = {c.red * mean.red, c.green * mean.green, c.blue * mean.blue};
    }
    if (look.textured && in.mTextureCoords[0] != nullptr) {
      double u = 0, v = 0;
      for (unsigned k = 0; k < 3; ++k) {
        u += in.mTextureCoords[0][corner[k]].x / 3.0;
        v += in.mTextureCoords[0][corner[k]].y / 3.0;
      }
      if (std::isfinite(u) && std::isfinite(v)) {
        // The texture repeats; its first row is the top, where v is 1.
        u -= std::floor(u);
        v -= std::floor(v);
        const int x = std::min(look.picture.width - 1, static_cast<int>(u * look.picture.width));
        const int y =
            std::min(look.picture.height - 1, static_cast<int>((1.0 - v) * look.picture.height));
        Colour t = Texel(look.picture, std::max(0, x), std::max(0, y));
        if (linear_) t = {SrgbToLinear(t.red), SrgbToLinear(t.green), SrgbToLinear(t.blue)};
        c = {c.red * t.red, c.green * t.green, c.blue * t.blue};
      }
    }
    if (linear_) c = {LinearToSrgb(c.red), LinearToSrgb(c.green), LinearToSrgb(c.blue)};
    return c;
  }

 private:
  const aiScene& scene_;
  Assimp::IOSystem& files_;
  bool linear_;
  bool materials_;
  std::vector<std::string>& notes_;
  std::map<unsigned, Look> looks_;
};

}  // namespace

bool ReadWithAssimp(std::span<const std::uint8_t> bytes, const std::string& extension,
                    const std::string& folder, Mesh& mesh, std::vector<std::string>& notes,
                    std::string& reason) {
  mesh = Mesh{};
  Assimp::Importer importer;
  std::vector<std::string> missing;
  auto* files = new CaseFreeFiles(folder, missing);
  importer.SetIOHandler(files);  // the importer owns and deletes it
  // No validation step: it refuses a mesh without faces with a message of its own, where every
  // format should say the same; the checks below cover what is used.
  const std::string hint = extension.empty() ? "" : extension.substr(1);
  bool dropped_faces = false;
  LogForOneReading log(dropped_faces);
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, hint.c_str());
  if (dropped_faces) {
    reason = kOutsideItsMesh;
    return false;
  }
  const auto note_missing = [&] {
    for (const std::string& name : missing) notes.push_back("cannot find " + name);
  };
  if (scene == nullptr) {
    note_missing();
    reason = importer.GetErrorString();
    if (reason.find("index out of range") != std::string::npos) reason = kOutsideItsMesh;
    // Some of its readers refuse a mesh without faces themselves; like every other format, it
    // is read as a mesh that holds no triangles.
    if (reason.find("no faces") != std::string::npos) return true;
    if (reason.empty()) reason = "not a mesh file Assimp can read";
    return false;
  }
  if (!CheckIndices(*scene, reason)) {
    note_missing();
    return false;
  }
  // A PLY's face colours, where its one mesh holds the file's faces as they stand: each face
  // then becomes its corners less two triangles, in order.
  PlyFaces ply;
  std::vector<Colour> face_colours;
  if (ReadPlyFaceColours(bytes, ply) && scene->mNumMeshes == 1 && scene->mMeshes[0] != nullptr &&
      scene->mMeshes[0]->mNumFaces == ply.corners.size()) {
    for (std::size_t f = 0; f < ply.corners.size(); ++f) {
      const unsigned n = scene->mMeshes[0]->mFaces[f].mNumIndices;
      if (static_cast<int>(n) != ply.corners[f]) {
        face_colours.clear();
        break;
      }
      face_colours.insert(face_colours.end(), n >= 3 ? n - 2 : 1, ply.colours[f]);
    }
  }
  // Assimp's triangulation cuts concave polygons by their ears; it runs only on a scene whose
  // every index has been checked.
  scene = importer.ApplyPostProcessing(aiProcess_Triangulate);
  if (scene == nullptr || !CheckIndices(*scene, reason)) {
    note_missing();
    if (reason.empty()) reason = importer.GetErrorString();
    return false;
  }
  if (scene->mMetaData != nullptr) {
    int up = 1;
    if (scene->mMetaData->Get("UpAxis", up) && up == 2) mesh.z_up = true;
  }
  if (scene->mNumMeshes != 1 || scene->mMeshes[0] == nullptr ||
      scene->mMeshes[0]->mNumFaces != face_colours.size()) {
    face_colours.clear();
  }
  Looks looks(*scene, *files, LinearColours(bytes, extension), !WithoutMaterials(bytes, extension),
              notes);
  if (scene->mRootNode == nullptr) {
    reason = "the scene has no nodes";
    return false;
  }

  std::map<std::array<double, 3>, std::uint32_t> index_of;
  // Nodes with the transform down to them, without recursion: files can nest deeply.
  std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending = {{scene->mRootNode, aiMatrix4x4()}};
  std::size_t visited = 0;
  while (!pending.empty()) {
    const auto [node, above] = pending.back();
    pending.pop_back();
    if (++visited > 1000000) {
      reason = "the scene's node tree is too large";
      return false;
    }
    const aiMatrix4x4 transform = above * node->mTransformation;
    // Last child first onto the stack, so the children come off it in the file's order.
    for (unsigned c = node->mNumChildren; c-- > 0;) {
      if (node->mChildren[c] != nullptr) pending.emplace_back(node->mChildren[c], transform);
    }
    for (unsigned n = 0; n < node->mNumMeshes; ++n) {
      if (node->mMeshes[n] >= scene->mNumMeshes) {
        reason = "a node names a mesh the scene does not have";
        return false;
      }
      const aiMesh* in = scene->mMeshes[node->mMeshes[n]];
      if (in == nullptr) continue;
      std::vector<std::uint32_t> point_of(in->mNumVertices);
      for (unsigned v = 0; v < in->mNumVertices; ++v) {
        const aiVector3D p = transform * in->mVertices[v];
        const std::array<double, 3> at = {p.x, p.y, p.z};
        if (!std::isfinite(at[0]) || !std::isfinite(at[1]) || !std::isfinite(at[2])) {
          reason = "a vertex is not a finite number";
          return false;
        }
        auto [it, added] = index_of.emplace(at, static_cast<std::uint32_t>(mesh.points.size()));
        if (added) mesh.points.push_back(at);
        point_of[v] = it->second;
      }
      for (unsigned f = 0; f < in->mNumFaces; ++f) {
        const aiFace& face = in->mFaces[f];
        // Points and lines draw no surface; polygons are triangles by now, and a fan of a
        // triangle is itself.
        for (unsigned k = 1; k + 1 < face.mNumIndices; ++k) {
          const unsigned corner[3] = {face.mIndices[0], face.mIndices[k], face.mIndices[k + 1]};
          MeshTriangle t;
          const bool by_face = !face_colours.empty() && node->mMeshes[n] == 0;
          t.colour = looks.Triangle(*in, corner, by_face ? &face_colours[f] : nullptr);
          for (unsigned i = 0; i < 3; ++i) t.corner[i] = point_of[corner[i]];
          mesh.triangles.push_back(t);
        }
      }
    }
  }
  note_missing();
  return true;
}

}  // namespace convert
