// The icon sheet as a text picture, one character a pixel, and the 192×96 sheet it describes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/icon_sheet.h"

namespace icons {

// The sheet iconmake cuts its icons from.
inline constexpr int kSheetWidth = import::kSheetColumns * import::kIconSize;
inline constexpr int kSheetHeight = import::kSheetRows * import::kIconSize;

inline constexpr char kBackgroundChar = '.';
inline constexpr char kDrawingChar = '#';

// 0 for the background, 1 for the drawing; pixel (x, y) at y·192 + x.
struct IconSheet {
  std::array<std::uint8_t, kSheetWidth * kSheetHeight> pixels{};
  std::array<std::string, import::kIconCount> names;  // what each icon stands for
};

// Reads the text form: every icon 1–18 once, as a line "icon N: name" and 32 rows of 32
// characters "." or "#"; other lines outside the icons must be blank or start with "#".
// False with "line L: why" when the text is not such a picture.
bool ParseIconSheet(std::string_view text, IconSheet& sheet, std::string& error);

}  // namespace icons
