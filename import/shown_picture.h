// The part of a PNG or JPEG picture that the 320×200 screen shows, as its reader hands it over:
// the top-left corner of the picture, cut to the screen, in the picture's own colours.
#pragma once

#include <cstdint>
#include <vector>

#include "import/colour_quantizer.h"
#include "platform/pixel_frame.h"

namespace import {

// PNG pictures larger than this are refused before any row is decoded: a row of the widest
// takes 32,768 pixels, and an interlaced picture, which is decompressed whole, of 2^27 pixels
// (more than a phone takes) is read in seconds. (A JPEG is bounded by its decoder's memory.)
inline constexpr std::uint32_t kLargestPictureSide = 32768;
inline constexpr std::uint64_t kLargestPicturePixels = std::uint64_t{1} << 27;

struct ShownPart {
  int width = 0;   // of the shown part: at most 320
  int height = 0;  // at most 200
  // Palette pictures keep their indices and palette; all others come as colours.
  bool indexed = false;
  std::vector<std::uint8_t> indices;  // indexed: width × height, row by row
  std::vector<Rgb> palette;           // indexed: the file's palette, 1–256 entries
  std::vector<Rgb> colours;           // not indexed: width × height, row by row
};

// The shown part cut from a picture of the given size.
inline int ShownWidth(std::uint32_t width) {
  return width < std::uint32_t{platform::kFrameWidth} ? static_cast<int>(width)
                                                      : platform::kFrameWidth;
}
inline int ShownHeight(std::uint32_t height) {
  return height < std::uint32_t{platform::kFrameHeight} ? static_cast<int>(height)
                                                        : platform::kFrameHeight;
}

}  // namespace import
