// make_app_icon SHEET.txt ICON SIZE OUT.png: draws one icon of the icon sheet as the desktop's
// application icon, SIZE × SIZE pixels (a multiple of 32), white on black as the panel shows
// it, each sheet pixel a square of SIZE / 32.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "assets/icons/icon_sheet_file.h"
#include "platform/png_writer.h"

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
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sheet_at = (top + y / scale) * icons::kSheetWidth + left + x / scale;
      pixels[static_cast<std::size_t>(y * size + x)] =
          sheet.pixels[static_cast<std::size_t>(sheet_at)] != 0 ? 255 : 0;
    }
  }
  std::string reason;
  if (!platform::WriteGreyPng(argv[4], pixels.data(), size, size, reason)) {
    std::cerr << reason << "\n";
    return 1;
  }
  return 0;
}
