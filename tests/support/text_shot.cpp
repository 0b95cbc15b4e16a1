// Cell-by-cell glyph matching for text-screen shots.
#include "tests/support/text_shot.h"

#include <array>

#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

namespace testsupport {
namespace {

// Turns a 640×400 picture back into 25 strings. ReadTextShot loads the file and passes its pixels
// to ReadTextPixels, which reduces each cell to 16 bytes with CellBits and tries them against the
// font with Matches, first plainly and then through the cursor.
constexpr int kCursorFirst = 13, kCursorLast = 14;

// The cell's 16 rows of ink bits, on the console's black paper.
std::array<std::uint8_t, 16> CellBits(const std::vector<std::uint8_t>& pixels, int column,
                                      int row) {
  std::array<std::uint8_t, 16> bits{};
  const std::uint8_t paper = 0;  // black: the console's paper
  for (int line = 0; line < 16; ++line) {
    for (int x = 0; x < 8; ++x) {
      const std::size_t at = static_cast<std::size_t>((row * 16 + line) * 640 + column * 8 + x);
      if (pixels[at] != paper) bits[static_cast<std::size_t>(line)] |= 0x80 >> x;
    }
  }
  return bits;
}

bool Matches(const std::array<std::uint8_t, 16>& bits, const std::vector<std::uint8_t>& font,
             int character, bool through_cursor) {
  for (int line = 0; line < 16; ++line) {
    const std::uint8_t glyph = font[static_cast<std::size_t>(character * 16 + line)];
    if (through_cursor && line >= kCursorFirst && line <= kCursorLast) {
      // The cursor hides the glyph's own lines here, so they must be solid ink instead.
      if (bits[static_cast<std::size_t>(line)] != 0xFF) return false;
      continue;
    }
    if (bits[static_cast<std::size_t>(line)] != glyph) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> ReadTextShot(const std::filesystem::path& path,
                                      const std::vector<std::uint8_t>& font) {
  Png png;
  if (!ReadPng(path, png) || png.width != 640 || png.height != 400) return {};
  return ReadTextPixels(png.pixels, font);
}

std::vector<std::string> ReadTextPixels(const std::vector<std::uint8_t>& pixels,
                                        const std::vector<std::uint8_t>& font) {
  // The font holds 256 glyphs of 16 bytes.
  if (pixels.size() != 640u * 400u || font.size() != 4096) return {};
  std::vector<std::string> rows;
  for (int r = 0; r < 25; ++r) {
    std::string text;
    for (int c = 0; c < 80; ++c) {
      const auto bits = CellBits(pixels, c, r);
      char found = '?';
      // Printable ASCII is all the dialogue writes.
      for (const bool cursor : {false, true}) {
        // Where two glyphs look alike the lower code wins, and an exact match wins over one
        // through the cursor.
        for (int ch = 32; ch < 127 && found == '?'; ++ch) {
          if (Matches(bits, font, ch, cursor)) found = static_cast<char>(ch);
        }
        if (found != '?') break;
      }
      text.push_back(found);
    }
    // For a blank row the search gives npos, and npos + 1 is 0, so the row becomes empty.
    rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return rows;
}

std::vector<std::uint8_t> TextFont() {
  return ReadBytes(VEK_TEXT_FONT_FILE);
}

}  // namespace testsupport
