// The DAC tables the video BIOS loads: the mode-13h default palette and the text-mode table.
#pragma once

#include <array>

#include "platform/platform.h"

namespace platform {

using DacTable = std::array<DacEntry, 256>;

// The standard VGA mode-13h palette: 16 EGA colours, 16 greys, a 24-hue wheel at three
// saturations for each of three intensities, and 8 blacks.
DacTable DefaultGraphicsPalette();
// What the DAC holds in text mode: the 64 EGA colours, then black. Nothing shows it.
DacTable TextModePalette();

}  // namespace platform
