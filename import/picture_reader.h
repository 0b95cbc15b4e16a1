// A PNG or JPEG picture as picgrab shows it: read whole from the file's bytes, then shown on
// the 320×200 screen frame with a palette of at most 256 colours in DAC units (picture_view.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "import/whole_picture.h"
#include "platform/pixel_frame.h"
#include "platform/platform.h"

namespace import {

// Colours that are not a palette picture's own are reduced to this many, so that one DAC
// register (255) is left that no pixel of the picture uses: picgrab's frame colour then
// paints only the frame.
inline constexpr int kReducedColours = 255;

struct ScreenPicture {
  platform::PixelFrame frame{};  // the picture at the top left; index 0 where it does not reach
  std::array<platform::DacEntry, 256> palette{};  // each 8-bit component divided by 4
  int colour_count = 0;  // entries that come from the picture; the rest are 0
  int width = 0;         // of the part shown
  int height = 0;
};

// Decides by the first bytes whether they are a PNG or a JPEG and reads the picture with its
// reader. False with the reason when the bytes are neither or their reader refuses them.
bool ReadPicture(std::span<const std::uint8_t> bytes, WholePicture& picture, std::string& reason);

}  // namespace import
