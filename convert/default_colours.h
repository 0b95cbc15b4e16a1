// The default palette the modeller takes triangle colours from, and the nearest entry to a
// colour.
#pragma once

#include <cstdint>

#include "convert/mesh.h"
#include "screen/palette_copy.h"

namespace convert {

// The VGA mode-13h palette the BIOS loads, which the modeller keeps as its DefaultPalette.
screen::Palette DefaultColours();

// The entry nearest to colour (components 0…1) by distance in red, green and blue on the DAC's
// 0…63 scale; of equally near entries the lowest.
std::uint8_t NearestEntry(const screen::Palette& palette, const Colour& colour);

// glTF's (and sRGB's) transfer function between a component as stored in sRGB and its linear
// light, both 0…1.
double SrgbToLinear(double c);
double LinearToSrgb(double c);

// An entry as a colour 0…1.
Colour EntryColour(const screen::Palette& palette, std::uint8_t index);

}  // namespace convert
