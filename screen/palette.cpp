// Reading and writing single DAC registers.
#include "platform/platform.h"
#include "screen/screen.h"

namespace screen {

void SetPaletteEntry(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  platform::DacWrite(index, r, g, b);
}

void GetPaletteEntry(std::uint8_t index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
  const platform::DacEntry entry = platform::DacRead(index);
  r = entry.red;
  g = entry.green;
  b = entry.blue;
}

}  // namespace screen
