// Reads the font the way the run time's text file did: eight single characters, then a skip to
// the start of the next line.
#include "shell/font_file.h"

#include "platform/byte_reader.h"

namespace shell {

namespace {

constexpr int kGlyphs = 36;  // "A"–"Z" are 0–25, "0"–"9" are 26–35: the order of the file
constexpr int kRows = 13;
constexpr int kColumns = 8;

}  // namespace

platform::FileTally LoadFontFile(std::span<const std::uint8_t> bytes, screen::GlyphTable& glyphs) {
  platform::ByteReader in(bytes);
  platform::RecordCount complete{"glyphs", 0, kGlyphs};
  for (int g = 0; g < kGlyphs; ++g) {
    auto& glyph = glyphs.glyph[static_cast<std::size_t>(g)];
    // The glyph is whole when its last row's eight characters are still in the file.
    bool whole = true;
    for (int r = 0; r < kRows; ++r) {
      whole = in.Remaining() >= kColumns;
      auto& row = glyph[static_cast<std::size_t>(r)];
      for (int c = 0; c < kColumns; ++c) row[static_cast<std::size_t>(c)] = in.Next() == '1';
      in.SkipLine();
    }
    in.SkipLine();  // the separator
    if (whole) ++complete.complete;
  }
  return {complete};
}

}  // namespace shell
