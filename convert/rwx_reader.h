// The RenderWare script reader: the statements that carry geometry and colour (Vertex,
// Triangle, Quad, Polygon, Color, the transforms, nested clumps); everything else is passed over.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "convert/mesh.h"

namespace convert {

// Reads a script's bytes into mesh (points already moved by the transforms in force when each
// Vertex was given; quads and polygons as fans of triangles). Every count, number and vertex
// index is checked; on failure returns false with a reason naming the line.
bool ReadRwx(std::span<const std::uint8_t> bytes, Mesh& mesh, std::string& reason);

}  // namespace convert
