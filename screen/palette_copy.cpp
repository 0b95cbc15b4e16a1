// Palette copies are computed with the DAC's own masking; a whole palette goes into the DAC in
// one block load, changed entries one by one.
#include "screen/palette_copy.h"

#include "platform/platform.h"
#include "screen/screen.h"

namespace screen {

Palette KeptPalette(const Palette& palette) {
  Palette kept;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const PaletteEntry& e = palette[i];
    kept[i] = platform::DacKeptEntry(e.red, e.green, e.blue);
  }
  return kept;
}

void SetEntry(Palette& palette, std::uint8_t index, std::uint8_t r, std::uint8_t g,
              std::uint8_t b) {
  palette[index] = platform::DacKeptEntry(r, g, b);
}

Palette GraphicsModePalette() {
  return platform::DefaultGraphicsPalette();
}

Palette TextModePalette() {
  return platform::TextModePalette();
}

void ApplyChanges(const PaletteChanges& changes, Palette& palette) {
  for (int k = 0; k < changes.count; ++k) {
    const PaletteChange& c = changes.at[static_cast<std::size_t>(k)];
    SetEntry(palette, c.index, c.colour.red, c.colour.green, c.colour.blue);
  }
}

void WritePalette(const Palette& palette) {
  platform::DacLoadBlock(0, palette);
}

void WriteChanges(const PaletteChanges& changes) {
  for (int k = 0; k < changes.count; ++k) {
    const PaletteChange& c = changes.at[static_cast<std::size_t>(k)];
    SetPaletteEntry(c.index, c.colour.red, c.colour.green, c.colour.blue);
  }
}

}  // namespace screen
