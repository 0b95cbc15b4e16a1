// The picture the window probe shows: fine enough that a shift of one frame pixel in either
// direction changes the colour, coarse blocks so that larger offsets show too.
#pragma once

#include <cstdint>

namespace window_test {

// The palette index at frame pixel (x, y).
inline std::uint8_t PatternIndex(int x, int y) {
  return static_cast<std::uint8_t>(16 + x % 7 + 7 * (y % 5) + 35 * ((x / 80 + y / 100) % 4));
}

struct Rgb6 {
  std::uint8_t r, g, b;
};

// The DAC colour the probe gives index i (6-bit components; distinct for every index).
inline Rgb6 PatternColour(int i) {
  return {static_cast<std::uint8_t>(i & 63), static_cast<std::uint8_t>((i >> 6) * 20 + 3),
          static_cast<std::uint8_t>((i * 37) & 63)};
}

inline constexpr int kFirstPatternIndex = 16;
inline constexpr int kLastPatternIndex = 16 + 35 * 4 - 1;

// The probe's mouse limits are the modeller's: pixel p is driver unit 8p.
inline constexpr int kUnitsPerPixel = 8;

}  // namespace window_test
