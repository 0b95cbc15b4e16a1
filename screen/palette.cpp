// Writing single DAC registers.
#include "platform/platform.h"
#include "screen/screen.h"

namespace screen {

void SetPaletteEntry(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  platform::DacWrite(index, r, g, b);
}

}  // namespace screen
