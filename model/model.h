// The model: a table of points in a small integer space and a table of coloured triangles that
// join them, both of fixed size and numbered from 1.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace model {

// A coordinate not set yet; every slot starts with all three unset.
inline constexpr std::int16_t UnsetCoordinate = -1;
// The preset of a coordinate that a pane does not give while a three-press tool collects a point.
inline constexpr std::int16_t CollectMarker = -9;

inline constexpr int kPointSlots = 257;     // slots 0…256; slot 0 is never a model point
inline constexpr int kTriangleSlots = 256;  // triangles 1…256
// The model file keeps each count in one byte: no model grows past 255 points or 255 triangles.
inline constexpr int kMaxPoints = 255;
inline constexpr int kMaxTriangles = 255;

struct ModelPoint {
  std::int16_t x = UnsetCoordinate, y = UnsetCoordinate, z = UnsetCoordinate;
  friend bool operator==(const ModelPoint&, const ModelPoint&) = default;
};

struct ModelTriangle {
  std::uint16_t corner1 = 0, corner2 = 0, corner3 = 0;  // point numbers
  // The colour's palette components when the triangle was made or loaded; nothing reads them.
  std::uint8_t red = 0, green = 0, blue = 0;
  std::uint8_t colour = 0;  // palette index; drawing and export look it up in DefaultPalette
  friend bool operator==(const ModelTriangle&, const ModelTriangle&) = default;
};

using PointSlots = std::array<ModelPoint, kPointSlots>;
// Index k holds triangle k; index 0 is not used, so triangle numbers index it directly.
using TriangleSlots = std::array<ModelTriangle, kTriangleSlots + 1>;

struct Model {
  PointSlots PointTable{};
  std::int16_t PointCount = 0;
  TriangleSlots TriangleTable{};
  std::int16_t TriangleCount = 0;
  friend bool operator==(const Model&, const Model&) = default;
};

// The triangles the table holds: TriangleCount held to 0…256, as a damaged file may set it
// anywhere.
constexpr int TriangleLimit(const Model& model) {
  return std::clamp<int>(model.TriangleCount, 0, kTriangleSlots);
}

// All three coordinates 0 or more.
constexpr bool PointComplete(const ModelPoint& p) {
  return p.x >= 0 && p.y >= 0 && p.z >= 0;
}

}  // namespace model
