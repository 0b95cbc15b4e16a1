// The colours a PLY file gives its faces ("red", "green", "blue" properties of its face
// element), which Assimp's reader passes over, read from the file's own bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "convert/mesh.h"

namespace convert {

struct PlyFaces {
  std::vector<int> corners;     // each face's number of corners, in the file's order
  std::vector<Colour> colours;  // each face's colour (components 0…1)
};

// False when the file is not a PLY, its faces have no colours, or its data cannot be walked to
// the end of the faces.
bool ReadPlyFaceColours(std::span<const std::uint8_t> bytes, PlyFaces& faces);

}  // namespace convert
