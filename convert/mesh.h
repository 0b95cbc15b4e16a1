// A mesh as the converter holds it between a reader and the model: points in the reader's own
// units and triangles naming them by position in the list, each with its colour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace convert {

struct Colour {
  double red = 1.0, green = 1.0, blue = 1.0;  // 0…1
};

struct MeshTriangle {
  std::array<std::uint32_t, 3> corner{};  // indices into Mesh::points, from 0
  Colour colour;
};

struct Mesh {
  std::vector<std::array<double, 3>> points;
  std::vector<MeshTriangle> triangles;
  bool own_export = false;  // written by the modeller's export, which says so inside the file
  bool z_up = false;        // the file's format or its own metadata stands the mesh on Z
};

}  // namespace convert
