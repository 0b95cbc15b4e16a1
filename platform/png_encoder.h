// The PNG encoder under png_writer.h, one of two by build: libpng's where it is at hand, and the
// web build's own of "stored" (uncompressed) blocks where it is not.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An 8-bit palette picture, row after row, with its 256 colours as red, green, blue bytes.
// False with the encoder's message when it cannot make the picture.
bool EncodeIndexedPng(const std::uint8_t* pixels, int width, int height,
                      const std::array<std::uint8_t, 256 * 3>& colour_map,
                      std::vector<std::uint8_t>& png, std::string& message);

}  // namespace platform
