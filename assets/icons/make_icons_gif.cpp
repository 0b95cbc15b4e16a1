// make_icons_gif SHEET.txt OUT.gif: writes the icon sheet's text picture as the GIF87a that
// iconmake packs: background white (index 0, the colour at pixel (1, 1)), drawing black.
#include <iostream>
#include <vector>

#include "assets/icons/gif87a_writer.h"
#include "assets/icons/icon_sheet_file.h"
#include "platform/dos_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_icons_gif SHEET.txt OUT.gif\n";
    return 2;
  }
  const icons::IconSheet sheet = icons::ReadIconSheetOrStop(argv[1]);
  const icons::Rgb palette[2] = {{255, 255, 255}, {0, 0, 0}};
  const std::vector<std::uint8_t> gif =
      icons::EncodeGif87a(icons::kSheetWidth, icons::kSheetHeight, sheet.pixels, palette, 1, 0);
  platform::ReplaceFileOrStop(argv[2], gif);
  return 0;
}
