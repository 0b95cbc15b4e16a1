// The 80×25 colour text screen of the text mode: character and attribute cells, the cursor, the
// teletype writing the console uses (wrap at column 80, scroll at the last row), and a painter
// that turns it into 640×400 pixels of DAC indices with the 8×16 font. Plain state, so that any
// back end (the SDL window, the web page, the headless shots) can show it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextCellWidth = 8;
inline constexpr int kTextCellHeight = 16;
inline constexpr int kTextPixelWidth = kTextColumns * kTextCellWidth;  // 640
inline constexpr int kTextPixelHeight = kTextRows * kTextCellHeight;   // 400
// Light grey on black: what a mode set fills the screen with and what the console writes in.
inline constexpr std::uint8_t kTextAttribute = 0x07;
// The underline cursor covers scan lines 13 and 14 of the cell, as the BIOS sets it for mode 3.
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;
// The VGA blinks the cursor every 16 frames of 70 Hz: 16/70 s on, 16/70 s off.
inline constexpr int kCursorBlinkFrames = 16;

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = kTextAttribute;  // low nibble foreground, high nibble background
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// 640×400 pixels, each a DAC index (through the attribute controller's 16 palette registers).
using TextPixels = std::array<std::uint8_t, kTextPixelWidth * kTextPixelHeight>;

struct TextScreen {
  std::array<TextCell, kTextColumns * kTextRows> cells{};
  int column = 0, row = 0;  // the cursor

  // Blank cells, light grey on black, cursor at the top left: what a mode set leaves.
  void Clear();
  // Writes text as the BIOS teletype does: "\n" starts the next line at column 0 (the console's
  // CR LF), "\r" goes to column 0, "\b" moves one column left within the row, "\a" is not shown;
  // every other byte is a character of code page 437. A character in column 79 moves the cursor
  // to the next line, and a new line past row 24 scrolls everything up by one row.
  void Write(std::string_view text);
  void Put(std::uint8_t character);
  void NewLine();
  // Erases the character before the cursor and moves the cursor onto it, back over a wrapped
  // line end too; nothing at the top left. Line editing uses it.
  void EraseBack();
  const TextCell& At(int col, int r) const { return cells[r * kTextColumns + col]; }
  friend bool operator==(const TextScreen&, const TextScreen&) = default;
};

// The font: 256 characters of 16 rows, bit 7 the leftmost pixel.
const std::array<std::uint8_t, 256 * kTextCellHeight>& TextFont();

// Whether the blinking cursor is lit at a time in ms.
bool CursorLit(std::uint64_t time_ms);

// Paints the whole screen; the cursor is drawn in its cell's foreground colour when lit.
void PaintTextScreen(const TextScreen& screen, bool cursor_lit, TextPixels& pixels);

}  // namespace platform
