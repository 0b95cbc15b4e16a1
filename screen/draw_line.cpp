// Integer line drawing for all octants: one pixel per step along the longer extent, the error
// term deciding between the straight and the diagonal step.
#include <cstdlib>

#include "screen/screen.h"

namespace screen {

namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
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
  int x = x1;
  int y = y1;
  for (int step = 0; step <= long_extent; ++step) {
    // PutPixel's rule, in line: a pixel off the frame is dropped.
    if (static_cast<unsigned>(x) < static_cast<unsigned>(kWidth) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(kHeight)) {
      frame[static_cast<std::size_t>(y * kWidth + x)] = colour;
    }
    // The choice of step follows the slope's error term; it is taken without a branch.
    error += short_extent;
    const int diagonal = -static_cast<int>(error >= long_extent);  // all ones or zero
    error -= long_extent & diagonal;
    x += straight_x + ((diagonal_x - straight_x) & diagonal);
    y += straight_y + ((diagonal_y - straight_y) & diagonal);
  }
}

}  // namespace screen
