// Colour reduction for true-colour pictures: at most a given number of palette colours chosen
// for the picture, and every pixel mapped to the nearest of them. A picture that has no more
// colours than that keeps them exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace import {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

struct QuantizedPicture {
  std::vector<Rgb> palette;           // at most the colours asked for
  std::vector<std::uint8_t> indices;  // one a pixel, each below palette.size()
};

// pixels: red, green, blue for each pixel. max_colours: 1–256.
//
// The palette comes from Wu's variance-minimising cuts of the colour cube (5 bits a component),
// each box giving the mean of its pixels, then a few rounds of k-means over the picture's own
// colours; each pixel gets its nearest palette colour (squared RGB distance). No dithering: the
// pictures are traced over, and dither noise blurs the edges one follows.
QuantizedPicture QuantizeColours(std::span<const Rgb> pixels, int max_colours);

}  // namespace import
