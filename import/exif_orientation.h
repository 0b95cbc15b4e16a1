// The EXIF orientation of a photograph (how the camera was held) and the turn that shows the
// picture upright, as every viewer applies it.
#pragma once

#include <cstdint>
#include <span>

#include "import/whole_picture.h"

namespace import {

// The orientation tag (0x0112) of IFD0 in an APP1 marker's data ("Exif", two zeros, then the
// TIFF structure, either byte order): 1–8, or 1 (as stored) when the data has none or is not
// sound.
int ExifOrientation(std::span<const std::uint8_t> app1);

// Turns the picture by an orientation 1–8: 2 mirrors it, 3 turns it half round, 4 flips it,
// 5 swaps rows and columns, 6 turns it a quarter clockwise, 7 swaps and turns it half round, 8
// turns it a quarter anticlockwise. Other values leave it as it is.
void TurnUpright(int orientation, WholePicture& picture);

}  // namespace import
