// Indexed-colour PNG of a frame under a DAC: the form of screenshots and of the scripts' shots.
// Each picture is made in memory and written by the replace path, like every file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/default_palette.h"
#include "platform/pixel_frame.h"

namespace platform {

// 320×200, 8 bits a pixel, a 256-entry PLTE; each 6-bit component c becomes (c << 2) | (c >> 4).
// False with a reason when the file cannot be written.
bool WritePng(const std::string& path, const PixelFrame& frame, const DacTable& dac,
              std::string& reason);
// The same for pixels of any size, row after row (the text screen's 640×400).
bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     const DacTable& dac, std::string& reason);
// An 8-bit grey picture: the desktop's application icons, drawn from the icon sheet.
bool WriteGreyPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                  std::string& reason);

}  // namespace platform
