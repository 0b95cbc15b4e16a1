// The format has one byte per value, so counts and coordinates are kept to their low 8 bits.
#include "model/model_file.h"

#include <algorithm>

#include "platform/byte_reader.h"

namespace model {

platform::FileTally LoadModel(std::span<const std::uint8_t> bytes, Model& model) {
  platform::ByteReader in(bytes);
  platform::RecordCount points{"points", 0, 0};
  platform::RecordCount triangles{"triangles", 0, 0};
  model.PointCount = in.Next();
  points.expected = model.PointCount;
  for (int i = 1; i <= model.PointCount; ++i) {
    if (in.Remaining() >= 3) ++points.complete;
    ModelPoint& p = model.PointTable[static_cast<std::size_t>(i)];
    p.x = in.Next();
    p.y = in.Next();
    p.z = in.Next();
  }
  model.TriangleCount = in.Next();
  triangles.expected = model.TriangleCount;
  for (int j = 1; j <= model.TriangleCount; ++j) {
    if (in.Remaining() >= 4) ++triangles.complete;
    ModelTriangle& t = model.TriangleTable[static_cast<std::size_t>(j)];
    t.corner1 = in.Next();
    t.corner2 = in.Next();
    t.corner3 = in.Next();
    t.colour = in.Next();
  }
  return {points, triangles};
}

void SetTriangleComponents(Model& model, const platform::DacTable& palette) {
  const int triangles = TriangleLimit(model);
  for (int j = 1; j <= triangles; ++j) {
    ModelTriangle& t = model.TriangleTable[static_cast<std::size_t>(j)];
    const platform::DacEntry& e = palette[t.colour];
    t.red = e.red;
    t.green = e.green;
    t.blue = e.blue;
  }
}

std::vector<std::uint8_t> ModelFileBytes(const Model& model) {
  // A count above 255 would not fit its byte; the tools keep models within 255 of each, and the
  // count written is always the number of records that follow.
  const int points = std::min<int>(std::max<int>(model.PointCount, 0), kMaxPoints);
  const int triangles = std::min<int>(std::max<int>(model.TriangleCount, 0), kMaxTriangles);
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(2 + 3 * points + 4 * triangles));
  auto low = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
  out.push_back(low(points));
  for (int i = 1; i <= points; ++i) {
    const ModelPoint& p = model.PointTable[static_cast<std::size_t>(i)];
    out.push_back(low(p.x));
    out.push_back(low(p.y));
    out.push_back(low(p.z));
  }
  out.push_back(low(triangles));
  for (int j = 1; j <= triangles; ++j) {
    const ModelTriangle& t = model.TriangleTable[static_cast<std::size_t>(j)];
    out.push_back(low(t.corner1));
    out.push_back(low(t.corner2));
    out.push_back(low(t.corner3));
    out.push_back(t.colour);
  }
  return out;
}

}  // namespace model
