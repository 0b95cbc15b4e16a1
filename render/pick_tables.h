// The two lookup tables every render leaves behind for the tools: which point is drawn at a
// pixel of the small view, and which triangle owns a palette index of the picture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace render {

inline constexpr int kPickMapSize = 100;  // cells 0–99 on each axis
inline constexpr std::int16_t kNoPoint = -1;

// PointPickMap[u][v]: u horizontal, v vertical, stored u-major. In the small view cell (u, v)
// stands for screen pixel (u + 10, v). kNoPoint, or the number of the point drawn there.
using PickMap = std::array<std::array<std::int16_t, kPickMapSize>, kPickMapSize>;
// DepthOrder[p]: the triangle drawn at position p, which is also its pixels' palette index.
using DepthTable = std::array<std::uint8_t, 256>;

constexpr PickMap BlankPickMap() {
  PickMap map{};
  for (auto& column : map) column.fill(kNoPoint);
  return map;
}

constexpr DepthTable IdentityDepthOrder() {
  DepthTable order{};
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<std::uint8_t>(k);
  return order;
}

// Starts as a render of nothing leaves it: no point anywhere, every index its own.
struct PickTables {
  PickMap PointPickMap = BlankPickMap();
  DepthTable DepthOrder = IdentityDepthOrder();
};

}  // namespace render
