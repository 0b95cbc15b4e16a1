// GifDecoder: shows the first image of a GIF picture on the 320×200 screen with its palette
// (its own local table, else the global one), after telling the user in text mode what it makes
// of the file. Shared by picgrab and iconmake.
#pragma once

#include <array>
#include <string_view>

#include "platform/platform.h"
#include "screen/palette_copy.h"

namespace import {

// Decodes the named picture. True: the screen is in mode 13h with the picture (complete, or
// partial when a key came during decoding or the data broke off) and the palette loaded, which
// shown then holds as the DAC keeps it. False: the file was refused or the user declined, the
// reason is on the console and the screen is still in text mode. A missing file or one that
// ends early stops the program with the run time's I/O error.
bool DecodeGifToScreen(std::string_view file_name, screen::Palette& shown);

// Loads all 256 DAC registers in one block from a picture's colours: registers past
// colour_count keep what shown says they hold (what the mode switch or the picture before gave
// them). shown then holds the new palette, as the DAC keeps it.
void LoadPictureColours(const std::array<platform::DacEntry, 256>& colours, int colour_count,
                        screen::Palette& shown);

}  // namespace import
