// A PNG or JPEG picture as its reader hands it over: the whole picture in its own colours (or
// its palette), turned upright, at its own size or, above the size kept in memory, read at a
// half, a quarter or an eighth of it.
#pragma once

#include <cstdint>
#include <vector>

#include "import/colour_quantizer.h"

namespace import {

// Pictures larger than this are refused before any row is decoded: a row of the widest takes
// 32,768 pixels, and 2^27 pixels (more than a phone takes) are read in seconds.
inline constexpr std::uint32_t kLargestPictureSide = 32768;
inline constexpr std::uint64_t kLargestPicturePixels = std::uint64_t{1} << 27;
// At most this many pixels are kept (48 MB of colours); a larger picture is read at the largest
// of a half, a quarter and an eighth of its size that fits.
inline constexpr std::uint64_t kLargestKeptPixels = std::uint64_t{1} << 24;

struct WholePicture {
  int width = 0;
  int height = 0;
  // Palette pictures kept at their own size keep their indices and palette; all others come
  // as colours.
  bool indexed = false;
  std::vector<std::uint8_t> indices;  // indexed: width × height, row by row
  std::vector<Rgb> palette;           // indexed: the file's palette, 1–256 entries
  std::vector<Rgb> colours;           // not indexed: width × height, row by row
};

// The divisor (1, 2, 4 or 8) a picture of the given size is read with so that what is kept
// has at most kLargestKeptPixels; 0 when even an eighth is larger.
inline int KeptDivisor(std::uint64_t width, std::uint64_t height) {
  for (int d = 1; d <= 8; d *= 2) {
    const std::uint64_t w = (width + d - 1) / d;
    const std::uint64_t h = (height + d - 1) / d;
    if (w * h <= kLargestKeptPixels) return d;
  }
  return 0;
}

}  // namespace import
