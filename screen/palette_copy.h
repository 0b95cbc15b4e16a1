// Whole-palette copies: the modeller keeps several (the palette found at start, the BIOS
// default, the base and the working palette) and moves them in and out of the DAC.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
using Palette = std::array<PaletteEntry, 256>;

// All 256 entries of the display palette, read one by one with GetPaletteEntry.
void ReadPalette(Palette& palette);
// All 256 entries written back with SetPaletteEntry.
void WritePalette(const Palette& palette);

}  // namespace screen
