// Reads and parses the icon sheet's text file for make_icons_gif and make_app_icon.
#include "assets/icons/icon_sheet_file.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos_file.h"

namespace icons {

IconSheet ReadIconSheetOrStop(const char* path) {
  const std::vector<std::uint8_t> text = platform::ReadFileOrStop(path);
  IconSheet sheet;
  std::string error;
  if (!ParseIconSheet(std::string(text.begin(), text.end()), sheet, error)) {
    std::cerr << path << " " << error << "\n";
    std::exit(1);
  }
  return sheet;
}

}  // namespace icons
