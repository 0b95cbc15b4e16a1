// One horizontal run of a row, the inner step of every fill.
#include <algorithm>

#include "screen/screen.h"

namespace screen {

void FillSpan(std::int16_t xLeft, std::int16_t xRight, std::int16_t y, std::uint8_t colour,
              PixelFrame& frame) {
  // The fills only pass spans on the frame; clipping here keeps any other caller from
  // writing past it.
  if (y < 0 || y >= kHeight) return;
  const int left = std::max<int>(xLeft, 0);
  const int right = std::min<int>(xRight, kWidth);
  if (left >= right) return;
  auto row = frame.begin() + y * kWidth;
  std::fill(row + left, row + right, colour);
}

}  // namespace screen
