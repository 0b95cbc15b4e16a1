// Palette copies go through the same entry routines as every other palette access.
#include "screen/palette_copy.h"

#include "screen/screen.h"

namespace screen {

void ReadPalette(Palette& palette) {
  for (int i = 0; i < 256; ++i) {
    PaletteEntry& e = palette[static_cast<std::size_t>(i)];
    GetPaletteEntry(static_cast<std::uint8_t>(i), e.red, e.green, e.blue);
  }
}

void WritePalette(const Palette& palette) {
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = palette[static_cast<std::size_t>(i)];
    SetPaletteEntry(static_cast<std::uint8_t>(i), e.red, e.green, e.blue);
  }
}

}  // namespace screen
