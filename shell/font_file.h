// The font file "font.dat": 36 glyph blocks, "A"–"Z" then "0"–"9", each 13 pixel lines of
// which the first 8 characters count ("1" sets a pixel), then one separator line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/file_tally.h"
#include "shell/vek_state.h"

namespace shell {

// Fills every glyph from the file's bytes. Nothing is checked: a pixel line shorter than 8
// characters lends its line end to the row, so later rows shift, and past the end of the file
// every character reads 26, which leaves the remaining rows clear. Returns how many of the 36
// glyphs had all their 13 rows of 8 characters in the file.
// The most the font file's layout holds: 36 glyphs of 13 pixel lines and a separator line, each
// line up to 255 characters (only the first 8 count) and its line end.
inline constexpr std::size_t kMostFontFileBytes = 36 * 14 * (255 + 2);

platform::FileTally LoadFontFile(std::span<const std::uint8_t> bytes, screen::GlyphTable& glyphs);

}  // namespace shell
