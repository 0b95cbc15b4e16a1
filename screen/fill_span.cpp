// One horizontal run of a row, the inner step of every fill.
#include <algorithm>

#include "screen/screen.h"

namespace screen {

void FillSpan(std::int16_t x_left, std::int16_t x_right, std::int16_t y, std::uint8_t colour,
              PixelFrame& frame) {
  // The fills only pass spans on the frame; clipping here keeps any other caller from
  // writing past it.
  if (y < 0 || y >= kHeight) return;
  const int left = std::max<int>(x_left, 0);
  const int right = std::min<int>(x_right, kWidth);
  if (left >= right) return;
  auto row = frame.begin() + y * kWidth;
  std::fill(row + left, row + right, colour);
}

}  // namespace screen
