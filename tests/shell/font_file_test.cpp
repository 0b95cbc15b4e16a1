// The font file reader: which characters set a pixel, what the separator may hold, how a short
// line shifts the rows after it, what an early end leaves, which bytes end a line; and the
// committed font.dat itself.
#include "shell/font_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Row = std::bitset<8>;

constexpr int kGlyphs = 36;
constexpr int kRows = 13;

Bytes ToBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A row written as the file writes it: "1" for a set pixel, "0" for a clear one.
Row RowOf(const std::string& eight) {
  Row row;
  for (std::size_t c = 0; c < 8; ++c) row[c] = eight[c] == '1';
  return row;
}

// A pixel line that differs for every glyph and row, so a shifted row shows.
std::string PatternLine(int g, int r) {
  std::string line;
  for (int c = 0; c < 8; ++c) line += (g * 5 + r * 3 + c) % 4 == 0 ? '1' : '0';
  return line;
}

// The lines of a well-formed file: 36 blocks of 13 pattern lines and a separator.
std::vector<std::string> PatternLines(const std::string& separator = "-") {
  std::vector<std::string> lines;
  for (int g = 0; g < kGlyphs; ++g) {
    for (int r = 0; r < kRows; ++r) lines.push_back(PatternLine(g, r));
    lines.push_back(separator);
  }
  return lines;
}

Bytes Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return ToBytes(text);
}

// A table with every pixel set, to show that the reader writes every row.
screen::GlyphTable AllSet() {
  screen::GlyphTable t;
  for (auto& glyph : t.glyph) {
    for (Row& row : glyph) row.set();
  }
  return t;
}

void ExpectPattern(const screen::GlyphTable& t) {
  for (int g = 0; g < kGlyphs; ++g) {
    for (int r = 0; r < kRows; ++r) {
      EXPECT_EQ(t.glyph[g][r], RowOf(PatternLine(g, r))) << "glyph " << g << " row " << r;
    }
  }
}

TEST(LoadFontFile, OnlyTheDigitOneSetsAPixelAndOnlyEightCharactersCount) {
  struct Case {
    std::string line;
    std::string row;  // the expected row, "1" set
  };
  const Case cases[] = {
      {"11111111", "11111111"},     {"11111111 and more text", "11111111"},
      {"111111110000", "11111111"}, {"00000000", "00000000"},
      {"########", "00000000"},     {"        ", "00000000"},
      {"1#1 1010", "10101010"},     {"2l|I!iL7", "00000000"},
      {"00000000111", "00000000"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = PatternLines();
    lines[14 * 2 + 5] = c.line;  // glyph "C", row 5
    screen::GlyphTable t;
    shell::LoadFontFile(Join(lines), t);
    EXPECT_EQ(t.glyph[2][5], RowOf(c.row)) << '"' << c.line << '"';
    EXPECT_EQ(t.glyph[2][6], RowOf(PatternLine(2, 6))) << '"' << c.line << '"';
  }
}

TEST(LoadFontFile, BlocksRunFromAToZThenZeroToNine) {
  screen::GlyphTable t = AllSet();
  shell::LoadFontFile(Join(PatternLines()), t);
  ExpectPattern(t);
}

TEST(LoadFontFile, TheSeparatorMayBeEmptyOrHoldAnything) {
  for (const std::string separator : {"", "1", "11111111", "anything at all, 11111111 too", " "}) {
    screen::GlyphTable t = AllSet();
    shell::LoadFontFile(Join(PatternLines(separator)), t);
    ExpectPattern(t);
  }
}

TEST(LoadFontFile, ALoneCarriageReturnOrLineFeedEndsALineAsCarriageReturnLineFeedDoes) {
  for (const std::string end : {"\r", "\n"}) {
    screen::GlyphTable t = AllSet();
    shell::LoadFontFile(Join(PatternLines(), end), t);
    ExpectPattern(t);
  }
  // Line ends of all three kinds in one file.
  std::string mixed;
  const std::vector<std::string> lines = PatternLines();
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (std::size_t n = 0; n < lines.size(); ++n) mixed += lines[n] + ends[n % 3];
  screen::GlyphTable t = AllSet();
  shell::LoadFontFile(ToBytes(mixed), t);
  ExpectPattern(t);
}

TEST(LoadFontFile, AShortLineLendsItsLineEndToTheRowAndLaterRowsShift) {
  // "A" row 0 is "111". Its row takes the bytes 1 1 1 CR LF and the first three characters of
  // the next line; the skip then eats the rest of that line. From there every row is read one
  // line late: "A" rows 1–11 are its lines 2–12 and row 12 its separator; each later glyph's
  // separator skip eats the first line of the next block, so glyph g ≥ 1 has row r from its own
  // line r + 1 and row 12 from its separator.
  const std::string separator = "11111111";
  std::vector<std::string> lines = PatternLines(separator);
  lines[0] = "111";
  screen::GlyphTable t;
  shell::LoadFontFile(Join(lines), t);

  const std::string next = PatternLine(0, 1);
  Row first;
  first[0] = first[1] = first[2] = true;  // 1 1 1, then CR and LF are clear
  for (std::size_t c = 5; c < 8; ++c) first[c] = next[c - 5] == '1';
  EXPECT_EQ(t.glyph[0][0], first);
  for (int g = 0; g < kGlyphs; ++g) {
    for (int r = g == 0 ? 1 : 0; r < kRows - 1; ++r) {
      EXPECT_EQ(t.glyph[g][r], RowOf(PatternLine(g, r + 1))) << "glyph " << g << " row " << r;
    }
    EXPECT_EQ(t.glyph[g][kRows - 1], RowOf(separator)) << "glyph " << g;
  }
}

TEST(LoadFontFile, AFileThatEndsEarlyLeavesTheRemainingRowsClear) {
  struct Case {
    std::string tail;  // what follows the full blocks of "A"–"C" and five rows of "D"
    std::string row5;  // "D" row 5 as read
  };
  const Case cases[] = {
      {"", "00000000"},
      {"111", "11100000"},       // a last line without its end: the rest reads 26
      {"11111111", "11111111"},  // a full row without its line end
      {"\x1a\x1a", "00000000"},  // Ctrl-Z is just another character
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = PatternLines();
    lines.resize(14 * 3 + 5);
    Bytes bytes = Join(lines);
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    screen::GlyphTable t = AllSet();
    EXPECT_EQ(shell::LoadFontFile(bytes, t), (platform::FileTally{{"glyphs", 3, 36}}));
    for (int g = 0; g < kGlyphs; ++g) {
      for (int r = 0; r < kRows; ++r) {
        Row expected;
        if (g < 3 || (g == 3 && r < 5)) expected = RowOf(PatternLine(g, r));
        if (g == 3 && r == 5) expected = RowOf(c.row5);
        EXPECT_EQ(t.glyph[g][r], expected) << "glyph " << g << " row " << r;
      }
    }
  }
  screen::GlyphTable t = AllSet();
  EXPECT_EQ(shell::LoadFontFile({}, t), (platform::FileTally{{"glyphs", 0, 36}}));
  for (const auto& glyph : t.glyph) {
    for (const Row& row : glyph) EXPECT_TRUE(row.none());
  }
}

TEST(LoadFontFile, AnythingAfterTheLastSeparatorIsNeverRead) {
  Bytes bytes = Join(PatternLines());
  const std::string extra = "11111111\r\n11111111\r\n";
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  screen::GlyphTable t;
  EXPECT_EQ(shell::LoadFontFile(bytes, t), (platform::FileTally{{"glyphs", 36, 36}}));
  ExpectPattern(t);
  // The last glyph is whole without its separator line, and without the last line end.
  bytes = Join(PatternLines());
  bytes.resize(bytes.size() - 5);
  EXPECT_EQ(shell::LoadFontFile(bytes, t), (platform::FileTally{{"glyphs", 36, 36}}));
  bytes.resize(bytes.size() - 3);
  EXPECT_EQ(shell::LoadFontFile(bytes, t), (platform::FileTally{{"glyphs", 35, 36}}));
}

// ---- The committed font ------------------------------------------------------------------------

Bytes CommittedFont() {
  std::ifstream in(VEK_ASSETS_DIR "/font/font.dat", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(CommittedFont, IsExactly504LinesEachEndedByCarriageReturnLineFeed) {
  const Bytes bytes = CommittedFont();
  ASSERT_FALSE(bytes.empty());
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      ASSERT_LT(i + 1, bytes.size());
      ASSERT_EQ(bytes[i + 1], '\n') << "at byte " << i;
      lines.push_back(line);
      line.clear();
      ++i;
    } else {
      ASSERT_NE(bytes[i], '\n') << "bare LF at byte " << i;
      line.push_back(static_cast<char>(bytes[i]));
    }
  }
  EXPECT_TRUE(line.empty()) << "text after the last line end";
  ASSERT_EQ(lines.size(), 504u);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n % 14 == 13) continue;  // separator
    ASSERT_EQ(lines[n].size(), 8u) << "line " << n + 1;
    EXPECT_EQ(lines[n].find_first_not_of("01"), std::string::npos) << "line " << n + 1;
  }
}

TEST(CommittedFont, GivesThirtySixDistinctGlyphsThatAllHaveInk) {
  screen::GlyphTable t;
  shell::LoadFontFile(CommittedFont(), t);
  for (int g = 0; g < kGlyphs; ++g) {
    int ink = 0;
    for (const Row& row : t.glyph[g]) ink += static_cast<int>(row.count());
    EXPECT_GT(ink, 10) << "glyph " << g;
    for (int h = 0; h < g; ++h) EXPECT_NE(t.glyph[g], t.glyph[h]) << g << " and " << h;
  }
}

}  // namespace
