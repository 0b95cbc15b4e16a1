// The icon sheet as a text picture, one character a pixel, and the 192×96 sheet it describes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace icons {

inline constexpr int kIconSize = 32;
inline constexpr int kColumns = 6;
inline constexpr int kRows = 3;
inline constexpr int kIconCount = kColumns * kRows;
inline constexpr int kSheetWidth = kColumns * kIconSize;
inline constexpr int kSheetHeight = kRows * kIconSize;

inline constexpr char kBackgroundChar = '.';
inline constexpr char kDrawingChar = '#';

// 0 for the background, 1 for the drawing; pixel (x, y) at y·192 + x.
struct IconSheet {
  std::array<std::uint8_t, kSheetWidth * kSheetHeight> pixels{};
  std::array<std::string, kIconCount> names;  // what each icon stands for
};

// Reads the text form: every icon 1–18 once, as a line "icon N: name" and 32 rows of 32
// characters "." or "#"; other lines outside the icons must be blank or start with "#".
// False with "line L: why" when the text is not such a picture.
bool ParseIconSheet(std::string_view text, IconSheet& sheet, std::string& error);

}  // namespace icons
