// libpng's simplified write API takes a colour map, which is all a palette picture needs.
#include <png.h>

#include <cstring>

#include "platform/png_encoder.h"

namespace platform {

bool EncodePng(const std::uint8_t* pixels, int width, int height, const ColourMap* colour_map,
               std::vector<std::uint8_t>& png, std::string& message) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  const void* map = nullptr;
  if (colour_map != nullptr) {
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    map = colour_map->data();
  } else {
    image.format = PNG_FORMAT_GRAY;
  }
  // The first call only measures.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, width, map)) {
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, width, map)) {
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
