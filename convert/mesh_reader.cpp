// Assimp splits points by face, normal and texture coordinate; the model wants one point per
// place, so points are joined again by their exact position. Assimp's own triangulation and
// flattening steps assume well-formed input (with some malformed files they stop the program),
// so the scene is taken as read and both are done here, with every index checked first.
#include "convert/mesh_reader.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <sys/stat.h>

#include <algorithm>
#include <assimp/DefaultLogger.hpp>
#include <assimp/Importer.hpp>
#include <assimp/LogStream.hpp>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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

Colour MaterialColour(const aiScene& scene, const aiMesh& in) {
  Colour colour;
  if (in.mMaterialIndex < scene.mNumMaterials && scene.mMaterials[in.mMaterialIndex] != nullptr) {
    aiColor4D diffuse;
    if (scene.mMaterials[in.mMaterialIndex]->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) ==
        aiReturn_SUCCESS) {
      colour = {diffuse.r, diffuse.g, diffuse.b};
    }
  }
  return colour;
}

}  // namespace

bool ReadWithAssimp(std::span<const std::uint8_t> bytes, const std::string& extension,
                    const std::string& folder, Mesh& mesh, std::vector<std::string>& notes,
                    std::string& reason) {
  mesh = Mesh{};
  Assimp::Importer importer;
  std::vector<std::string> missing;
  importer.SetIOHandler(new CaseFreeFiles(folder, missing));  // the importer owns and deletes it
  // No validation step: it refuses a mesh without faces with a message of its own, where every
  // format should say the same; the checks below cover what is used.
  const std::string hint = extension.empty() ? "" : extension.substr(1);
  bool dropped_faces = false;
  LogForOneReading log(dropped_faces);
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, hint.c_str());
  for (const std::string& name : missing) notes.push_back("cannot find " + name);
  if (dropped_faces) {
    reason = kOutsideItsMesh;
    return false;
  }
  if (scene == nullptr) {
    reason = importer.GetErrorString();
    if (reason.find("index out of range") != std::string::npos) reason = kOutsideItsMesh;
    // Some of its readers refuse a mesh without faces themselves; like every other format, it
    // is read as a mesh that holds no triangles.
    if (reason.find("no faces") != std::string::npos) return true;
    if (reason.empty()) reason = "not a mesh file Assimp can read";
    return false;
  }
  if (!CheckIndices(*scene, reason)) return false;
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
      const Colour material_colour = MaterialColour(*scene, *in);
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
      const aiColor4D* colours = in->mColors[0];
      for (unsigned f = 0; f < in->mNumFaces; ++f) {
        const aiFace& face = in->mFaces[f];
        // Points and lines draw no surface; polygons become fans of triangles.
        for (unsigned k = 1; k + 1 < face.mNumIndices; ++k) {
          const unsigned corner[3] = {face.mIndices[0], face.mIndices[k], face.mIndices[k + 1]};
          MeshTriangle t;
          t.colour = material_colour;
          if (colours != nullptr) {
            t.colour = {0, 0, 0};
            for (unsigned c : corner) {
              t.colour.red += colours[c].r / 3.0;
              t.colour.green += colours[c].g / 3.0;
              t.colour.blue += colours[c].b / 3.0;
            }
          }
          for (unsigned i = 0; i < 3; ++i) t.corner[i] = point_of[corner[i]];
          mesh.triangles.push_back(t);
        }
      }
    }
  }
  return true;
}

}  // namespace convert
