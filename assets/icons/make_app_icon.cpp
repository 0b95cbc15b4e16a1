// make_app_icon SHEET.txt ICON SIZE OUT.png: draws one icon of the icon sheet as the desktop's
// application icon, SIZE × SIZE pixels (a multiple of 32), white on black as the panel shows
// it, each sheet pixel a square of SIZE / 32.
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "assets/icons/icon_sheet_file.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make_app_icon SHEET.txt ICON SIZE OUT.png\n";
    return 2;
  }
  const int icon = std::atoi(argv[2]);
  const int size = std::atoi(argv[3]);
  if (icon < 1 || icon > import::kIconCount || size < import::kIconSize ||
      size % import::kIconSize != 0 || size > 1024) {
    std::cerr << "make_app_icon: ICON is 1-18, SIZE a multiple of 32 up to 1024\n";
    return 2;
  }
  const icons::IconSheet sheet = icons::ReadIconSheetOrStop(argv[1]);
  const int left = import::kIconSize * ((icon - 1) % import::kSheetColumns);
  const int top = import::kIconSize * ((icon - 1) / import::kSheetColumns);
  const int scale = size / import::kIconSize;
  std::vector<png_byte> pixels(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sheet_at = (top + y / scale) * icons::kSheetWidth + left + x / scale;
      pixels[static_cast<std::size_t>(y * size + x)] =
          sheet.pixels[static_cast<std::size_t>(sheet_at)] != 0 ? 255 : 0;
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_GRAY;
  if (!png_image_write_to_file(&image, argv[4], 0, pixels.data(), size, nullptr)) {
    std::cerr << "cannot write " << argv[4] << ": " << image.message << "\n";
    png_image_free(&image);
    return 1;
  }
  return 0;
}
