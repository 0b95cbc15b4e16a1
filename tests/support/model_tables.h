// Models built in memory for the tests of the model edits and the tools: numbered points with
// coordinates that tell them apart, triangles appended by their corners.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/model.h"

namespace testsupport {

using Corners = std::array<int, 3>;

// Points 1…n at (i, 10 + i, 20 + i), no triangles.
inline model::Model Points(int n) {
  model::Model m;
  for (int i = 1; i <= n; ++i) {
    m.PointTable[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(i),
                                                 static_cast<std::int16_t>(10 + i),
                                                 static_cast<std::int16_t>(20 + i)};
  }
  m.PointCount = static_cast<std::int16_t>(n);
  return m;
}

// Appends a triangle with these corners, past any check.
inline void AddTriangle(model::Model& m, Corners c, std::uint8_t colour = 40) {
  ++m.TriangleCount;
  model::ModelTriangle& t = m.TriangleTable[static_cast<std::size_t>(m.TriangleCount)];
  t.corner1 = static_cast<std::uint16_t>(c[0]);
  t.corner2 = static_cast<std::uint16_t>(c[1]);
  t.corner3 = static_cast<std::uint16_t>(c[2]);
  t.colour = colour;
}

inline Corners CornersOf(const model::Model& m, int t) {
  const model::ModelTriangle& tri = m.TriangleTable[static_cast<std::size_t>(t)];
  return {tri.corner1, tri.corner2, tri.corner3};
}

}  // namespace testsupport
