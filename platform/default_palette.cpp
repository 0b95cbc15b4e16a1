// The BIOS palettes, built from their regular structure rather than typed out as 768 numbers.
#include "platform/default_palette.h"

#include <cstdint>

namespace platform {
namespace {

// The hue wheel of one block: 24 hues from blue over magenta, red, yellow, green and cyan back
// towards blue, made of five levels from the block's lowest (levels[0]) to its highest.
void FillWheel(DacTable& table, int first, const std::array<std::uint8_t, 5>& levels) {
  const std::uint8_t lo = levels[0];
  const std::uint8_t hi = levels[4];
  for (int step = 0; step < 24; ++step) {
    const int phase = step / 4;  // which pair of primaries the hue lies between
    const int k = step % 4;      // how far along: 0 = at the phase's start
    const std::uint8_t up = levels[k];
    const std::uint8_t down = levels[4 - k];
    DacEntry e;
    switch (phase) {
      case 0:
        e = {up, lo, hi};
        break;  // blue → magenta: red rises
      case 1:
        e = {hi, lo, down};
        break;  // magenta → red: blue falls
      case 2:
        e = {hi, up, lo};
        break;  // red → yellow: green rises
      case 3:
        e = {down, hi, lo};
        break;  // yellow → green: red falls
      case 4:
        e = {lo, hi, up};
        break;  // green → cyan: blue rises
      default:
        e = {lo, down, hi};
        break;  // cyan → blue: green falls
    }
    table[static_cast<std::size_t>(first + step)] = e;
  }
}

}  // namespace

DacTable DefaultGraphicsPalette() {
  DacTable t{};
  // 0–15: the EGA colours; colour 6 is brown, not dark yellow.
  constexpr std::uint8_t kEga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                        {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i)
    t[static_cast<std::size_t>(i)] = {kEga[i][0], kEga[i][1], kEga[i][2]};
  // 16–31: a grey ramp.
  constexpr std::uint8_t kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) t[static_cast<std::size_t>(16 + i)] = {kGrey[i], kGrey[i], kGrey[i]};
  // 32–247: high, medium and low intensity, each at high, medium and low saturation.
  constexpr std::array<std::uint8_t, 5> kWheels[9] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  for (int w = 0; w < 9; ++w) FillWheel(t, 32 + 24 * w, kWheels[w]);
  // 248–255 stay black.
  return t;
}

DacTable TextModePalette() {
  DacTable t{};
  // The EGA's 64 colours: bits 0–2 are blue, green, red at 2/3, bits 3–5 add 1/3 of each.
  for (int i = 0; i < 64; ++i) {
    auto level = [i](int high_bit, int low_bit) {
      return static_cast<std::uint8_t>(((i >> high_bit) & 1) * 42 + ((i >> low_bit) & 1) * 21);
    };
    t[static_cast<std::size_t>(i)] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  return t;
}

}  // namespace platform
