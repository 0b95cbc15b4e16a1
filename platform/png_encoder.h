// The PNG encoder under png_writer.h, one of two by build: libpng's where it is at hand, and the
// web build's own of "stored" (uncompressed) blocks where it is not.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using ColourMap = std::array<std::uint8_t, 256 * 3>;  // red, green, blue of each index

// An 8-bit picture, row after row: indices into the colour map, or grey levels when there is
// none. False with the encoder's message when it cannot make the picture.
bool EncodePng(const std::uint8_t* pixels, int width, int height, const ColourMap* colour_map,
               std::vector<std::uint8_t>& png, std::string& message);

}  // namespace platform
