// libFuzzer target: any bytes as the font file. The glyphs read, written out as a font file of
// their own, read back the same, and that file is whole.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "shell/font_file.h"

namespace {

// The font file of a glyph table: 36 blocks of 13 rows of "0"/"1" and a separator, CR LF.
std::vector<std::uint8_t> FontText(const screen::GlyphTable& glyphs) {
  std::string text;
  for (const auto& glyph : glyphs.glyph) {
    for (const auto& row : glyph) {
      for (std::size_t c = 0; c < 8; ++c) text += row[c] ? '1' : '0';
      text += "\r\n";
    }
    text += "-\r\n";
  }
  return {text.begin(), text.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto first = std::make_unique<screen::GlyphTable>();
  const platform::FileTally tally = shell::LoadFontFile(std::span(data, size), *first);
  fuzz::Require(tally.size() == 1 && tally[0].expected == 36 && tally[0].complete >= 0 &&
                    tally[0].complete <= 36,
                "the tally counts glyphs");
  if (size < 36 * 13 * 8) fuzz::Require(!platform::FileIsWhole(tally), "a short file is not whole");
  auto second = std::make_unique<screen::GlyphTable>();
  const std::vector<std::uint8_t> text = FontText(*first);
  fuzz::Require(platform::FileIsWhole(shell::LoadFontFile(text, *second)),
                "a written font is whole");
  fuzz::Require(first->glyph == second->glyph, "a font written and read back is the same");
  return 0;
}
