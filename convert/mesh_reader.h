// Meshes in the formats Assimp reads (OBJ with its MTL, glTF, STL, PLY, 3DS, COLLADA, ...).
#pragma once

#include <string>

#include "convert/mesh.h"

namespace convert {

// Reads the file at path, with the files it names (an OBJ's material library) beside it. Every
// mesh of the scene is moved by the nodes above it, triangulated and joined into one mesh;
// points at the same place become one point; lines are left out, single points kept. Each
// triangle's colour is the mean of its corners' colours where the mesh has them, else its
// material's diffuse colour. Every index is checked; false with a reason on failure.
bool ReadWithAssimp(const std::string& path, Mesh& mesh, std::string& reason);

}  // namespace convert
