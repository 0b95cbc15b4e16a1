// The palette spread from the DAC's 6 bits, the encoder the build has, the replace path.
#include "platform/png_writer.h"

#include <array>
#include <vector>

#include "platform/dos_file.h"
#include "platform/png_encoder.h"

namespace platform {
namespace {

// Encodes the whole picture into memory first and calls ReplaceFile only when that succeeds, so an
// encoding failure never reaches the file at path. WriteIndexedPng passes a colour map,
// WriteGreyPng a null one. The reason is set on failure only and names the path in both cases.
bool WriteEncoded(const std::string& path, const std::uint8_t* pixels, int width, int height,
                  const ColourMap* colour_map, std::string& reason) {
  std::vector<std::uint8_t> png;
  std::string message;
  if (!EncodePng(pixels, width, height, colour_map, png, message)) {
    reason = "cannot write " + path + ": " + message;
    return false;
  }
  // Zero means success here; another value is an error number that DosErrorText turns into words.
  const int error = ReplaceFile(path, png);
  if (error != 0) {
    reason = "cannot write " + path + ": " + std::string(DosErrorText(error));
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const PixelFrame& frame, const DacTable& dac,
              std::string& reason) {
  return WriteIndexedPng(path, frame.data(), kFrameWidth, kFrameHeight, dac, reason);
}

bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     const DacTable& dac, std::string& reason) {
  ColourMap colour_map{};
  for (std::size_t i = 0; i < 256; ++i) {
    // Entry i fills three neighbouring bytes in the order red, green, blue: entry 2 lands at 6, 7
    // and 8, and entry 255 ends at 767.
    const DacEntry& e = dac[i];
    // The DAC keeps 6 bits; spread them over 8 so that 63 becomes 255.
    colour_map[i * 3 + 0] = DacTo8Bits(e.red);
    colour_map[i * 3 + 1] = DacTo8Bits(e.green);
    colour_map[i * 3 + 2] = DacTo8Bits(e.blue);
  }
  return WriteEncoded(path, pixels, width, height, &colour_map, reason);
}

bool WriteGreyPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                  std::string& reason) {
  return WriteEncoded(path, pixels, width, height, nullptr, reason);
}

}  // namespace platform
