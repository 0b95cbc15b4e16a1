// Palettes as values: the modeller keeps several (the palette found at start, the BIOS default,
// the base and the working palette), computes each from what it loaded, and loads one into the
// DAC, whole or by the entries that change. Nothing here reads the DAC back.
#pragma once

#include <array>
#include <cstdint>

#include "platform/default_palette.h"

namespace screen {

// A palette copy holds what the DAC holds: one colour type from the DAC to every copy.
using PaletteEntry = platform::DacEntry;
using Palette = platform::DacTable;

// A copy computed from what was loaded holds each entry as the DAC keeps it
// (platform::DacKeptEntry), as a copy read back out of the DAC would.

// The whole palette as the DAC keeps it once WritePalette has loaded it.
Palette KeptPalette(const Palette& palette);
// Sets one entry of a copy as SetPaletteEntry sets it in the DAC.
void SetEntry(Palette& palette, std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// What each mode set loads into the DAC: the BIOS default of the graphics mode, the text mode's
// table.
Palette GraphicsModePalette();
Palette TextModePalette();

// Entries to change, in order: index and colour.
struct PaletteChange {
  std::uint8_t index = 0;
  PaletteEntry colour;
};
struct PaletteChanges {
  int count = 0;  // 0…256
  std::array<PaletteChange, 256> at{};
};
// The changes made in a copy, each as the DAC keeps it.
void ApplyChanges(const PaletteChanges& changes, Palette& palette);

// ---- Loading the DAC ----------------------------------------------------------------------------

// All 256 entries in one block load, from entry 0 up.
void WritePalette(const Palette& palette);
// The changed entries written with SetPaletteEntry, in order; the others keep their colour.
void WriteChanges(const PaletteChanges& changes);

}  // namespace screen
