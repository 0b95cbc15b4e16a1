// Reads a PNG with libpng's low-level reader, for checking the shots the programs write.
#pragma once

#include <png.h>

#include <filesystem>
#include <vector>

namespace testsupport {

struct Png {
  int width = 0, height = 0, bit_depth = 0, colour_type = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> pixels;  // one byte a pixel for 8-bit palette pictures
};

bool ReadPng(const std::filesystem::path& path, Png& out);

// Any PNG as 8-bit RGB triples, row by row (palette, grey and alpha expanded or dropped by
// libpng's own transforms).
bool ReadPngRgb(const std::filesystem::path& path, int& width, int& height,
                std::vector<std::uint8_t>& rgb);

// The two shots have the same palette, entry by entry (a test failure names the entries that
// differ).
void ExpectSamePalette(const Png& a, const Png& b);

}  // namespace testsupport
