// The four palette indices the panel, the marks and the cursor are drawn in. Without pictures
// they are the top of the palette; with pictures, the least-used indices of the last one.
#pragma once

#include <cstdint>

namespace model {

struct ColourRoles {
  std::uint8_t ColourBlack = 255;
  std::uint8_t ColourWhite = 254;
  std::uint8_t ColourBlue = 252;
  std::uint8_t ColourRed = 253;
};

}  // namespace model
