// The quad fill as it is written down (every edge's crossing divided out on every row, the span
// from the leftmost crossing up to the rightmost one, clipped to the frame, set byte by byte),
// the reference that FillQuad, FillTriangles and the renderer's fills are compared with.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/pixel_frame.h"

namespace screentest {

// Vertices as (x, y); the edges are 4→1, 1→2, 2→3, 3→4.
inline void WrittenFillQuad(const std::array<std::array<int, 2>, 4>& v, std::uint8_t colour,
                            platform::PixelFrame& frame) {
  const int top = std::max(std::min({v[0][1], v[1][1], v[2][1], v[3][1]}), 0);
  const int bottom = std::min(std::max({v[0][1], v[1][1], v[2][1], v[3][1]}), 199);
  if (top > 199 || bottom < 0 || top > bottom) return;
  const int order[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
  for (int y = top; y <= bottom; ++y) {
    int left = 320, right = -1;
    for (const auto& [ia, ib] : order) {
      const auto& a = v[static_cast<std::size_t>(ia)];
      const auto& b = v[static_cast<std::size_t>(ib)];
      // Horizontal edges give no crossing.
      if (a[1] == b[1] || y < std::min(a[1], b[1]) || y > std::max(a[1], b[1])) continue;
      // The division truncates toward zero; the product needs 64 bits at the 16-bit extremes.
      const int x = a[0] + static_cast<int>(static_cast<std::int64_t>(y - a[1]) * (b[0] - a[0]) /
                                            (b[1] - a[1]));
      left = std::min(left, x);
      right = std::max(right, x);
    }
    left = std::max(left, 0);
    right = std::min(right, 319);
    for (int x = left; x < right; ++x) frame[static_cast<std::size_t>(y * 320 + x)] = colour;
  }
}

}  // namespace screentest
