// What picgrab must write for a GIF, built from giflib's reading of it: the DAC after the
// decoder and the view image of a square of the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/default_palette.h"
#include "tests/import/gif_reference.h"

namespace import_test {

// What the DAC holds after the decoder: the table (÷ 4), the BIOS palette past a short table.
inline platform::DacTable DacAfterDecode(const ReferencePicture& ref) {
  platform::DacTable dac = platform::DefaultGraphicsPalette();
  for (int i = 0; i < ref.colour_count && i < 256; ++i) {
    dac[static_cast<std::size_t>(i)] = ref.dac_table[static_cast<std::size_t>(i)];
  }
  return dac;
}

// The view image layout: 256 × (red, green, blue, 13, 10), then the square column by column,
// then 13, 10.
inline std::vector<std::uint8_t> ExpectedViewImage(const platform::PixelFrame& screen,
                                                   const platform::DacTable& dac, int x0, int y0) {
  std::vector<std::uint8_t> b;
  for (const platform::DacEntry& e : dac) b.insert(b.end(), {e.red, e.green, e.blue, 13, 10});
  for (int x = x0; x < x0 + 100; ++x) {
    for (int y = y0; y < y0 + 100; ++y) b.push_back(screen[static_cast<std::size_t>(y * 320 + x)]);
  }
  b.insert(b.end(), {13, 10});
  return b;
}

}  // namespace import_test
