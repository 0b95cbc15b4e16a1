// libpng's simplified write API takes a colour map, which is all a palette picture needs.
#include "platform/png_writer.h"

#include <png.h>

#include <array>
#include <cstring>

namespace platform {

bool WritePng(const std::string& path, const PixelFrame& frame, const DacTable& dac,
              std::string& reason) {
  return WriteIndexedPng(path, frame.data(), kFrameWidth, kFrameHeight, dac, reason);
}

bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     const DacTable& dac, std::string& reason) {
  std::array<png_byte, 256 * 3> colour_map{};
  for (std::size_t i = 0; i < 256; ++i) {
    const DacEntry& e = dac[i];
    // The DAC keeps 6 bits; spread them over 8 so that 63 becomes 255.
    colour_map[i * 3 + 0] = DacTo8Bits(e.red);
    colour_map[i * 3 + 1] = DacTo8Bits(e.green);
    colour_map[i * 3 + 2] = DacTo8Bits(e.blue);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, width, colour_map.data())) {
    reason = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace platform
