// The text screen's teletype and painter.
#include "platform/text_screen.h"

#include <algorithm>

namespace platform {

void TextScreen::Clear() {
  cells.fill(TextCell{});
  column = 0;
  row = 0;
}

void TextScreen::NewLine() {
  column = 0;
  // On row 24 the cursor stays where it is and the text moves up beneath it, so row never reaches
  // 25.
  if (row < kTextRows - 1) {
    ++row;
    return;
  }
  // Scroll up one row; the new last row is blank in the console's colours.
  std::copy(cells.begin() + kTextColumns, cells.end(), cells.begin());
  // The copy leaves the old last row in place, so cells 1920 to 1999 would show twice without
  // this.
  std::fill(cells.end() - kTextColumns, cells.end(), TextCell{});
}

void TextScreen::Put(std::uint8_t character) {
  cells[row * kTextColumns + column] = {character, kTextAttribute};
  // Wrapping at once keeps column within 0 to 79, which the cell index relies on; filling the
  // bottom right cell therefore scrolls immediately.
  if (++column == kTextColumns) NewLine();
}

void TextScreen::Write(std::string_view text) {
  for (const char ch : text) {
    switch (ch) {
      case '\n':
        NewLine();
        break;
      case '\r':
        column = 0;
        break;
      case '\b':
        // Only the cursor moves; the character stays until something overwrites it.
        if (column > 0) --column;
        break;
      case '\a':
        break;
      default:
        Put(static_cast<std::uint8_t>(ch));
        break;
    }
  }
}

void TextScreen::EraseBack() {
  if (column > 0) {
    --column;
  } else if (row > 0) {
    // After a wrap the cursor is at column 0, and the character to erase is in column 79 above.
    --row;
    column = kTextColumns - 1;
  } else {
    return;
  }
  cells[row * kTextColumns + column] = TextCell{};
}

namespace {

// The DAC index the attribute controller sends for text colour 0–15 (its default registers:
// 0–5, 20 for brown, 7, then 56–63).
std::uint8_t TextColourDacIndex(int colour) {
  static constexpr std::array<std::uint8_t, 16> kRegisters{0,  1,  2,  3,  4,  5,  20, 7,
                                                           56, 57, 58, 59, 60, 61, 62, 63};
  return kRegisters[static_cast<std::size_t>(colour & 15)];
}

}  // namespace

bool CursorLit(std::uint64_t time_ms) {
  // Multiplying first keeps the fraction until the division: 228 ms gives frame 15, lit, and 229
  // ms gives frame 16, unlit until 458 ms.
  const std::uint64_t frame = time_ms * 70 / 1000;
  return (frame / kCursorBlinkFrames) % 2 == 0;
}

void PaintTextScreen(const TextScreen& screen, bool cursor_lit, TextPixels& pixels) {
  const auto& font = TextFont();
  for (int r = 0; r < kTextRows; ++r) {
    for (int c = 0; c < kTextColumns; ++c) {
      const TextCell& cell = screen.At(c, r);
      const std::uint8_t ink = TextColourDacIndex(cell.attribute & 15);
      // All four high bits pick the background, so attribute 0x07 gives ink 7 on paper 0.
      const std::uint8_t paper = TextColourDacIndex(cell.attribute >> 4);
      const bool cursor_here = cursor_lit && r == screen.row && c == screen.column;
      for (int line = 0; line < kTextCellHeight; ++line) {
        std::uint8_t bits = font[cell.character * kTextCellHeight + line];
        if (cursor_here && line >= kCursorFirstLine && line <= kCursorLastLine) bits = 0xFF;
        std::uint8_t* out =
            pixels.data() + (r * kTextCellHeight + line) * kTextPixelWidth + c * kTextCellWidth;
        for (int x = 0; x < kTextCellWidth; ++x) out[x] = (bits & (0x80 >> x)) != 0 ? ink : paper;
      }
    }
  }
}

}  // namespace platform
