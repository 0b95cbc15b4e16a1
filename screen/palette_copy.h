// Whole-palette copies: the modeller keeps several (the palette found at start, the BIOS
// default, the base and the working palette) and moves them in and out of the DAC.
#pragma once

#include "platform/default_palette.h"

namespace screen {

// A palette copy holds what the DAC holds: one colour type from the DAC to every copy.
using PaletteEntry = platform::DacEntry;
using Palette = platform::DacTable;

// All 256 entries of the display palette, read one by one with GetPaletteEntry.
void ReadPalette(Palette& palette);
// All 256 entries written back with SetPaletteEntry.
void WritePalette(const Palette& palette);

}  // namespace screen
