// The paper box is the filled rectangle to x + 9, whose right-hand column the fill leaves out;
// the glyph's own eight columns and thirteen rows then cover every paper pixel again.
#include "screen/glyph.h"

#include "screen/screen.h"

namespace screen {

std::optional<int> GlyphIndex(char character) {
  if (character >= 'A' && character <= 'Z') return character - 'A';
  if (character >= '0' && character <= '9') return 26 + (character - '0');
  return std::nullopt;
}

void DrawGlyph(char character, std::int16_t x, std::int16_t y, std::uint8_t ink, std::uint8_t paper,
               const GlyphTable& glyphs, platform::PixelFrame& target) {
  DrawRect(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1),
           static_cast<std::int16_t>(x + 9), static_cast<std::int16_t>(y + 13), paper, true,
           target);
  const std::optional<int> index = GlyphIndex(character);
  if (!index) return;
  const auto& glyph = glyphs.glyph[static_cast<std::size_t>(*index)];
  for (int r = 0; r < 13; ++r) {
    for (int c = 0; c < 8; ++c) {
      const bool set = glyph[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      PutPixel(static_cast<std::int16_t>(x + c), static_cast<std::int16_t>(y + r),
               set ? ink : paper, target);
    }
  }
}

}  // namespace screen
