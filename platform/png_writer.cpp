// libpng's simplified write API takes a colour map, which is all a palette picture needs.
#include "platform/png_writer.h"

#include <png.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/dos_file.h"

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
  // The picture is made in memory and written by the replace path, like every file.
  png_alloc_size_t size = 0;
  std::vector<std::uint8_t> png;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, width, colour_map.data())) {
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, width,
                                   colour_map.data())) {
      size = 0;
    }
  }
  if (size == 0) {
    reason = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  png.resize(size);
  const int error = ReplaceFile(path, png);
  if (error != 0) {
    reason = "cannot write " + path + ": " + std::string(DosErrorText(error));
    return false;
  }
  return true;
}

}  // namespace platform
