// A reader for the X window dump format written by `xwd`: enough of it to look at the pixels of
// a TrueColor or DirectColor screen (ZPixmap, 16, 24 or 32 bits a pixel, any byte order,
// channels by mask).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace window_test {

struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

struct XwdImage {
  int width = 0, height = 0;
  std::vector<Rgb8> pixels;  // row by row
  Rgb8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Decodes a dump; false with a reason when it is not one this reader understands.
bool ReadXwd(std::span<const std::uint8_t> bytes, XwdImage& image, std::string& reason);

}  // namespace window_test
