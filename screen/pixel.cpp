// Single pixels and whole-frame clears.
#include <algorithm>

#include "screen/screen.h"

namespace screen {

namespace {

bool OnFrame(int x, int y) {
  return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
}

}  // namespace

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour, PixelFrame& frame) {
  // Callers are meant to stay on the frame; a stray pixel is dropped rather than written
  // into whatever lies beyond it.
  if (OnFrame(x, y)) frame[y * kWidth + x] = colour;
}

std::uint8_t GetPixel(std::int16_t x, std::int16_t y, const PixelFrame& frame) {
  return OnFrame(x, y) ? frame[y * kWidth + x] : 0;
}

void ClearFrame(PixelFrame& frame, std::uint8_t colour) {
  std::fill(frame.begin(), frame.end(), colour);
}

}  // namespace screen
