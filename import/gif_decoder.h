// GifDecoder: shows the first image of a GIF picture on the 320×200 screen with its palette
// (its own local table, else the global one), after telling the user in text mode what it makes
// of the file. Shared by picgrab and iconmake.
#pragma once

#include <array>
#include <string_view>

#include "platform/platform.h"

namespace import {

// Decodes the named picture. True: the screen is in mode 13h with the picture (complete, or
// partial when a key came during decoding or the data broke off) and the palette loaded. False:
// the file was refused or the user declined, the reason is on the console and the screen is
// still in text mode. A missing file or one that ends early stops the program with the run
// time's I/O error.
bool DecodeGifToScreen(std::string_view file_name);

// Loads all 256 DAC registers in one block from a picture's colours: registers past
// colour_count keep what the mode switch gave them.
void LoadPictureColours(const std::array<platform::DacEntry, 256>& colours, int colour_count);

}  // namespace import
