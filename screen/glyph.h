// One character cell of the bitmap font: the glyph in ink on a paper box one pixel wider on
// every side, so cells placed 10 pixels apart touch without gaps.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "platform/pixel_frame.h"

namespace screen {

// 36 glyphs of 8 columns × 13 rows: "A"–"Z" are 0–25, "0"–"9" are 26–35.
struct GlyphTable {
  std::array<std::array<std::bitset<8>, 13>, 36> glyph{};  // glyph[g][row][column]
};

// The GlyphTable index of "A"–"Z" (0–25) and "0"–"9" (26–35); nothing for any other character.
std::optional<int> GlyphIndex(char character);

// Paints the box from (x − 1, y − 1) to (x + 8, y + 13) in paper, then the 8 × 13 glyph with its
// top-left pixel at (x, y), set pixels in ink. A character without a glyph leaves just the paper
// box. Pixels outside the frame are not written.
void DrawGlyph(char character, std::int16_t x, std::int16_t y, std::uint8_t ink, std::uint8_t paper,
               const GlyphTable& glyphs, platform::PixelFrame& target);

}  // namespace screen
