// Meshes in the formats Assimp reads (OBJ with its MTL, glTF, STL, PLY, 3DS, COLLADA, ...).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/mesh.h"

namespace convert {

// Reads the file's bytes as the format its extension (".obj", lower case with its dot) or its
// own first bytes say, with the files it names (an OBJ's material library) found in folder
// ("" for the working folder); each such file that is missing gets a line in notes. Every
// mesh of the scene is moved by the nodes above it, triangulated (concave polygons by their
// ears) and joined into one mesh; points at the same place become one point; lines are left
// out, single points kept. Each triangle's colour is its material's (white without one) times
// its PLY face colour or else the mean of its corners' colours, times its texture at its
// centre, given as sRGB (glTF's linear colours turned). A mesh that says it is Z up sets
// Mesh::z_up. Every index is checked; false with a reason on failure.
bool ReadWithAssimp(std::span<const std::uint8_t> bytes, const std::string& extension,
                    const std::string& folder, Mesh& mesh, std::vector<std::string>& notes,
                    std::string& reason);

}  // namespace convert
