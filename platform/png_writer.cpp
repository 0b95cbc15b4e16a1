// The picture is made in memory and written by the replace path, like every file.
#include "platform/png_writer.h"

#include <array>
#include <vector>

#include "platform/dos_file.h"
#include "platform/png_encoder.h"

namespace platform {

bool WritePng(const std::string& path, const PixelFrame& frame, const DacTable& dac,
              std::string& reason) {
  return WriteIndexedPng(path, frame.data(), kFrameWidth, kFrameHeight, dac, reason);
}

bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     const DacTable& dac, std::string& reason) {
  std::array<std::uint8_t, 256 * 3> colour_map{};
  for (std::size_t i = 0; i < 256; ++i) {
    const DacEntry& e = dac[i];
    // The DAC keeps 6 bits; spread them over 8 so that 63 becomes 255.
    colour_map[i * 3 + 0] = DacTo8Bits(e.red);
    colour_map[i * 3 + 1] = DacTo8Bits(e.green);
    colour_map[i * 3 + 2] = DacTo8Bits(e.blue);
  }
  std::vector<std::uint8_t> png;
  std::string message;
  if (!EncodeIndexedPng(pixels, width, height, colour_map, png, message)) {
    reason = "cannot write " + path + ": " + message;
    return false;
  }
  const int error = ReplaceFile(path, png);
  if (error != 0) {
    reason = "cannot write " + path + ": " + std::string(DosErrorText(error));
    return false;
  }
  return true;
}

}  // namespace platform
