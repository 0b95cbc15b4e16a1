// A small GIF87a writer for the project's own pictures: one image covering the logical screen,
// a global colour table, LZW data, no extension blocks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace icons {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// pixels: width × height palette indices, row by row, each below 2^bits_per_pixel; palette:
// 2^bits_per_pixel entries (1–8 bits).
std::vector<std::uint8_t> EncodeGif87a(int width, int height, std::span<const std::uint8_t> pixels,
                                       std::span<const Rgb> palette, int bits_per_pixel,
                                       std::uint8_t background);

}  // namespace icons
