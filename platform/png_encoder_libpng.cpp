// libpng's simplified write API takes a colour map, which is all a palette picture needs.
#include <png.h>

#include <cstring>

#include "platform/png_encoder.h"

namespace platform {

bool EncodeIndexedPng(const std::uint8_t* pixels, int width, int height,
                      const std::array<std::uint8_t, 256 * 3>& colour_map,
                      std::vector<std::uint8_t>& png, std::string& message) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  // The first call only measures.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, width, colour_map.data())) {
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, width,
                                   colour_map.data())) {
      size = 0;
    }
  }
  if (size == 0) {
    message = image.message;
    png_image_free(&image);
    return false;
  }
  png.resize(size);
  return true;
}

}  // namespace platform
