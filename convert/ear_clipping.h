// A polygon of a mesh cut into triangles: a fan where it is convex, its ears cut off one by one
// where it is not, so that a concave outline (a ring cut open, an L) keeps its shape.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace convert {

// Triangles as positions in corners, each in the polygon's own winding. A polygon of more than
// kMostClippedCorners corners is cut as a fan, which takes time in proportion to its size.
inline constexpr std::size_t kMostClippedCorners = 512;
std::vector<std::array<std::size_t, 3>> CutPolygon(
    const std::vector<std::array<double, 3>>& corners);

}  // namespace convert
