// Scanline fill of a four-vertex polygon: on each row the outermost edge crossings bound one
// span, so a non-convex quadrilateral is filled from its leftmost to its rightmost edge.
#include <algorithm>
#include <array>
#include <cstdint>

#include "screen/screen.h"

namespace screen {

namespace {

struct Vertex {
  int x;
  int y;
};

}  // namespace

void FillQuad(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t x3,
              std::int16_t y3, std::int16_t x4, std::int16_t y4, std::uint8_t colour,
              PixelFrame& frame) {
  const int top = std::max<int>(std::min({y1, y2, y3, y4}), 0);
  const int bottom = std::min<int>(std::max({y1, y2, y3, y4}), kHeight - 1);
  if (top > kHeight - 1 || bottom < 0 || top > bottom) return;

  // The edges 4→1, 1→2, 2→3, 3→4, each as (start, end).
  const std::array<Vertex, 4> v = {{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}};
  const std::array<std::array<Vertex, 2>, 4> edges = {
      {{v[3], v[0]}, {v[0], v[1]}, {v[1], v[2]}, {v[2], v[3]}}};

  for (int y = top; y <= bottom; ++y) {
    int left = kWidth;
    int right = -1;
    for (const auto& [a, b] : edges) {
      if (a.y == b.y) continue;  // horizontal edges give no crossing
      if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
      // 64-bit product: with extreme 16-bit vertices it passes the 32-bit range. C++ division
      // truncates toward zero, as the crossing rule asks.
      const std::int64_t run = static_cast<std::int64_t>(y - a.y) * (b.x - a.x);
      const int x = a.x + static_cast<int>(run / (b.y - a.y));
      left = std::min(left, x);
      right = std::max(right, x);
    }
    left = std::max(left, 0);
    right = std::min(right, kWidth - 1);
    if (left <= right) {
      FillSpan(static_cast<std::int16_t>(left), static_cast<std::int16_t>(right),
               static_cast<std::int16_t>(y), colour, frame);
    }
  }
}

}  // namespace screen
