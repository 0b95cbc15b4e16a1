// Integer line drawing for all octants: one pixel per step along the longer extent, the error
// term deciding between the straight and the diagonal step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "screen/screen.h"

namespace screen {

namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

// ⌈2^32 / d⌉ for d = 1…319, every long extent of a line on the frame: (n · ⌈2^32 / d⌉) >> 32
// is ⌊n / d⌋ exactly whenever n · d ≤ 2^32, since the excess over n / d is then below 1 / d,
// the least distance of a fraction n / d from the next whole number.
struct Reciprocals {
  std::array<std::uint64_t, kWidth> of{};
  constexpr Reciprocals() {
    for (std::uint64_t d = 1; d < of.size(); ++d) of[d] = ((std::uint64_t{1} << 32) + d - 1) / d;
  }
};
constexpr Reciprocals kReciprocals;

// DrawLine's body, in line in both its callers.
inline void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                 std::uint8_t colour, PixelFrame& frame) {
  // Work in int: the extents of a line between extreme 16-bit ends do not fit 16 bits.
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int diagonal_x = Sign(dx);
  const int diagonal_y = Sign(dy);
  int straight_x = diagonal_x;
  int straight_y = 0;
  int long_extent = std::abs(dx);
  int short_extent = std::abs(dy);
  // Equal extents step along y, so a 45° line is driven by its rows.
  if (long_extent <= short_extent) {
    straight_x = 0;
    straight_y = diagonal_y;
    long_extent = std::abs(dy);
    short_extent = std::abs(dx);
  }
  int error = long_extent >> 1;
  // Every pixel lies between the two ends, so a line whose ends are on the frame stays on it:
  // it walks a pointer, the step chosen from the error term without a branch.
  const auto on_frame = [](int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(kWidth) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(kHeight);
  };
  if (on_frame(x1, y1) && on_frame(x2, y2)) {
    // The error term after i steps is what is left of e + i · short over whole multiples of
    // long (e its start), and each multiple was one diagonal step: so pixel i lies i straight
    // steps and ⌊(e + i · short) / long⌋ turns to the diagonal from the first. Each pixel's
    // place is worked out on its own, with a multiply for the division, and no chain from
    // pixel to pixel but a count. On the frame long < 320 and e + i · short < 2^17, so the
    // reciprocal gives the quotient exactly.
    std::uint8_t* const start = frame.data() + y1 * kWidth + x1;
    if (long_extent == 0) {
      *start = colour;
      return;
    }
    const std::ptrdiff_t straight = straight_y * kWidth + straight_x;
    const std::ptrdiff_t turn = (diagonal_y * kWidth + diagonal_x) - straight;
    const std::uint64_t reciprocal = kReciprocals.of[static_cast<std::size_t>(long_extent)];
    auto total = static_cast<std::uint64_t>(error);
    std::ptrdiff_t along = 0;
    for (int step = 0; step <= long_extent; ++step) {
      const auto turns = static_cast<std::ptrdiff_t>((total * reciprocal) >> 32);
      start[along + turns * turn] = colour;
      total += static_cast<std::uint64_t>(short_extent);
      along += straight;
    }
    return;
  }
  int x = x1;
  int y = y1;
  for (int step = 0; step <= long_extent; ++step) {
    // PutPixel's rule, in line: a pixel off the frame is dropped.
    if (on_frame(x, y)) frame[static_cast<std::size_t>(y * kWidth + x)] = colour;
    error += short_extent;
    if (error >= long_extent) {
      error -= long_extent;
      x += diagonal_x;
      y += diagonal_y;
    } else {
      x += straight_x;
      y += straight_y;
    }
  }
}

}  // namespace

void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::uint8_t colour, PixelFrame& frame) {
  Line(x1, y1, x2, y2, colour, frame);
}

void OutlineTriangles(std::span<const ScreenTriangle> triangles, std::uint8_t colour,
                      PixelFrame& frame) {
  for (const ScreenTriangle& t : triangles) {
    Line(t.x1, t.y1, t.x2, t.y2, colour, frame);
    Line(t.x2, t.y2, t.x3, t.y3, colour, frame);
    Line(t.x3, t.y3, t.x1, t.y1, colour, frame);
  }
}

}  // namespace screen
