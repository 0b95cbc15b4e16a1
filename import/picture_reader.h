// A PNG or JPEG picture as picgrab shows it: the top-left 320×200 of the picture on the screen
// frame, with a palette of at most 256 colours in DAC units. Works on the file's bytes only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/pixel_frame.h"
#include "platform/platform.h"

namespace import {

// The DAC takes registers 0–254 from a picture, as it does from a GIF, so a picture reduced to
// this many colours shows every pixel in its own colour.
inline constexpr int kReducedColours = 255;

struct ScreenPicture {
  platform::PixelFrame frame{};  // the picture at the top left; index 0 where it does not reach
  std::array<platform::DacEntry, 256> palette{};  // each 8-bit component divided by 4
  int colour_count = 0;  // entries that come from the picture; the rest are 0
  int width = 0;         // of the part shown
  int height = 0;
};

// Decides by the first bytes whether they are a PNG or a JPEG. A palette PNG keeps its palette
// and indices as they are; grey and true-colour pictures keep their colours when there are at
// most kReducedColours of them in the shown part and are otherwise reduced to that many.
// False with the reason when the bytes are neither or their reader refuses them.
bool ReadPicture(std::span<const std::uint8_t> bytes, ScreenPicture& picture, std::string& reason);

}  // namespace import
