// Model files written out by hand for the scripted runs: a count byte of points and their x, y, z
// bytes, a count byte of triangles and their corners and colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// A model file of points (x, y, z) and triangles (corner1, corner2, corner3, colour).
inline std::vector<std::uint8_t> ModelBytes(const std::vector<std::array<int, 3>>& points,
                                            const std::vector<std::array<int, 4>>& triangles) {
  std::vector<std::uint8_t> b{static_cast<std::uint8_t>(points.size())};
  for (const auto& p : points) {
    for (int v : p) b.push_back(static_cast<std::uint8_t>(v));
  }
  b.push_back(static_cast<std::uint8_t>(triangles.size()));
  for (const auto& t : triangles) {
    for (int v : t) b.push_back(static_cast<std::uint8_t>(v));
  }
  return b;
}

// The model "box" many sessions start from: (0,0,0), (99,99,99), (10,20,30) and triangle 1 2 3
// in colour 40; its file as bytes and as text.
inline const std::vector<std::array<int, 3>> kBoxPoints = {{0, 0, 0}, {99, 99, 99}, {10, 20, 30}};
inline const std::vector<std::array<int, 4>> kBoxTriangles = {{1, 2, 3, 40}};
inline const std::vector<std::uint8_t> kBoxModel = ModelBytes(kBoxPoints, kBoxTriangles);
inline const std::string kBoxModelText(kBoxModel.begin(), kBoxModel.end());

// n copies of the point (10, 20, 30) and m of the triangle 1 2 3 in colour 40.
inline std::vector<std::uint8_t> FilledModel(int n, int m) {
  return ModelBytes(std::vector<std::array<int, 3>>(static_cast<std::size_t>(n), {10, 20, 30}),
                    std::vector<std::array<int, 4>>(static_cast<std::size_t>(m), {1, 2, 3, 40}));
}

// A view image file of one pixel value under a grey palette: 256 palette lines of three bytes
// and CR LF, 10,000 pixels, CR LF.
inline std::string GreyViewImage(char pixel) {
  std::string out;
  for (int i = 0; i < 256; ++i) out += std::string{char(i / 4), char(i / 4), char(i / 4), 13, 10};
  return out + std::string(10000, pixel) + "\r\n";
}

}  // namespace testsupport
