// Reads the characters back from a shot of the text screen (640×400, 8×16 cells): each cell is
// matched against the glyphs of the font file, ink being any pixel that is not the paper's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The 25 rows of the shot, blanks at their ends dropped; a cell that matches no glyph reads as
// '?'. The lit cursor (scan lines 13 and 14 of its cell all ink) is seen through. Empty when
// the file is not a 640×400 picture.
std::vector<std::string> ReadTextShot(const std::filesystem::path& png,
                                      const std::vector<std::uint8_t>& font);

// The same from 640×400 pixels already read, ink being any non-zero value.
std::vector<std::string> ReadTextPixels(const std::vector<std::uint8_t>& ink,
                                        const std::vector<std::uint8_t>& font);

// The text_font.bin of the build.
std::vector<std::uint8_t> TextFont();

}  // namespace testsupport
