// The properties every model vekconv makes must have, whatever file it came from: the counts
// within the tables, every point in the 0-99 cube, every corner a point of the model.
#pragma once

#include <cstddef>

#include "fuzz/fuzz_check.h"
#include "model/model.h"

namespace fuzz {

inline void RequireConvertedModel(const model::Model& m, int fewest_triangles) {
  Require(m.PointCount >= 0 && m.PointCount <= 255 && m.TriangleCount >= fewest_triangles &&
              m.TriangleCount <= 255,
          "the model keeps within 255 points and 255 triangles, and has as many as it must");
  for (int i = 1; i <= m.PointCount; ++i) {
    const model::ModelPoint& p = m.PointTable[static_cast<std::size_t>(i)];
    Require(p.x >= 0 && p.x <= 99 && p.y >= 0 && p.y <= 99 && p.z >= 0 && p.z <= 99,
            "every point is in the 0-99 cube");
  }
  for (int j = 1; j <= m.TriangleCount; ++j) {
    const model::ModelTriangle& t = m.TriangleTable[static_cast<std::size_t>(j)];
    for (int c : {int{t.corner1}, int{t.corner2}, int{t.corner3}}) {
      Require(c >= 1 && c <= m.PointCount, "every corner is a point of the model");
    }
  }
}

}  // namespace fuzz
