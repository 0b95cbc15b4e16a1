// Each axis is three cells of ten pixels: its letter, then the tens and units place.
#include "shell/readout.h"

#include <algorithm>

#include "screen/glyph.h"

namespace shell {

namespace {

constexpr std::int16_t kReadoutY = 1;

void DrawAxis(char letter, std::int16_t letter_x, std::int16_t value, std::uint8_t ink,
              std::uint8_t paper, const screen::GlyphTable& glyphs, const model::ColourRoles& roles,
              platform::PixelFrame& target) {
  const auto tens_x = static_cast<std::int16_t>(letter_x + 10);
  const auto units_x = static_cast<std::int16_t>(letter_x + 20);
  screen::DrawGlyph(letter, letter_x, kReadoutY, ink, paper, glyphs, target);
  if (value < 0) {
    screen::DrawGlyph(letter, tens_x, kReadoutY, roles.ColourBlue, roles.ColourBlack, glyphs,
                      target);
    screen::DrawGlyph(letter, units_x, kReadoutY, roles.ColourBlue, roles.ColourBlack, glyphs,
                      target);
    return;
  }
  // Coordinates up to 109 can come from the edge columns and unset points load as 255; two
  // cells cannot show them, so the readout stops at its largest number.
  const int shown = std::min<int>(value, 99);
  screen::DrawGlyph(static_cast<char>('0' + shown / 10), tens_x, kReadoutY, ink, paper, glyphs,
                    target);
  screen::DrawGlyph(static_cast<char>('0' + shown % 10), units_x, kReadoutY, ink, paper, glyphs,
                    target);
}

}  // namespace

void DrawCoordinateReadout(std::int16_t x, std::int16_t y, std::int16_t z, std::uint8_t ink,
                           std::uint8_t paper, const screen::GlyphTable& glyphs,
                           const model::ColourRoles& roles, platform::PixelFrame& target) {
  DrawAxis('X', 10, x, ink, paper, glyphs, roles, target);
  DrawAxis('Y', 45, y, ink, paper, glyphs, roles, target);
  DrawAxis('Z', 80, z, ink, paper, glyphs, roles, target);
}

}  // namespace shell
