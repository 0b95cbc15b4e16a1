// Assimp splits points by face, normal and texture coordinate; the model wants one point per
// place, so points are joined again by their exact position. Assimp's own triangulation and
// flattening steps assume well-formed input (with some malformed files they stop the program),
// so the scene is taken as read and both are done here, with every index checked first.
#include "convert/mesh_reader.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/dos_file.h"

namespace convert {
namespace {

// The files a mesh names (an OBJ's material library, a glTF's buffers) are found without regard
// to case, as every file of these programs is.
class CaseFreeFiles : public Assimp::DefaultIOSystem {
 public:
  bool Exists(const char* file) const override {
    return platform::ResolveFileName(file).has_value();
  }
  Assimp::IOStream* Open(const char* file, const char* mode) override {
    const std::optional<std::string> name = platform::ResolveFileName(file);
    return DefaultIOSystem::Open(name ? name->c_str() : file, mode);
  }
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
          reason = "a face names vertex " + std::to_string(face.mIndices[k] + 1) +
                   " of a mesh of " + std::to_string(in->mNumVertices);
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

bool ReadWithAssimp(const std::string& path, Mesh& mesh, std::string& reason) {
  mesh = Mesh{};
  Assimp::Importer importer;
  importer.SetIOHandler(new CaseFreeFiles);  // the importer owns and deletes it
  const aiScene* scene = importer.ReadFile(path, aiProcess_ValidateDataStructure);
  if (scene == nullptr) {
    reason = importer.GetErrorString();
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
