// Byte and line reading as the DOS run time did it.
#include "platform/byte_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(ByteReader, PastTheEndReadsTwentySix) {
  const auto bytes = Bytes("A");
  platform::ByteReader r(bytes);
  EXPECT_EQ(r.Next(), 'A');
  EXPECT_TRUE(r.AtEnd());
  // Reading on past the end is no error and gives 26 each time, so AtEnd is what tells a real 26
  // from a missing byte.
  EXPECT_EQ(r.Next(), 26);
  EXPECT_EQ(r.Next(), 26);
  // ReadLine at the end gives an empty line; the filler 26 does not get into the text.
  EXPECT_EQ(r.ReadLine(), "");
}

TEST(ByteReader, LinesEndAtCarriageReturnLineFeedOrEitherAlone) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // Where the text ends with a line end, the last "" is a read at the end of the data, not a line
  // in the file.
  const Case cases[] = {
      {"ab\r\ncd\r\n", {"ab", "cd", ""}},
      {"ab\rcd\r", {"ab", "cd", ""}},        // a lone CR ends a line
      {"ab\ncd\n", {"ab", "cd", ""}},        // so does a lone LF
      {"ab\r\r\ncd", {"ab", "", "cd"}},      // CR, then CR LF: an empty line between
      {"ab\n\rcd", {"ab", "", "cd"}},        // LF CR is two line ends
      {"ab\ncd\r\nef", {"ab", "cd", "ef"}},  // mixed ends in one file
      {"\r\n\r\n", {"", "", ""}},
      {"\n\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    const auto bytes = Bytes(c.text);
    platform::ByteReader r(bytes);
    for (const std::string& expected : c.lines) EXPECT_EQ(r.ReadLine(), expected) << c.text;
    EXPECT_TRUE(r.AtEnd());
  }
}

TEST(ByteReader, LongLinesAreCutAndTheRestSkipped) {
  const auto bytes = Bytes("abcdefghij\r\nxy\r\n");
  platform::ByteReader r(bytes);
  // The limit counts characters kept, not bytes consumed: "hij" and its CR LF are dropped too, so
  // the next read starts at "xy".
  EXPECT_EQ(r.ReadLine(7), "abcdefg");
  EXPECT_EQ(r.ReadLine(7), "xy");
}

TEST(ByteReader, SkipLineTakesTheLineEnd) {
  const auto bytes = Bytes("1234\r\n5\r6\n7");
  platform::ByteReader r(bytes);
  EXPECT_EQ(r.Next(), '1');
  // Skips from the current position, here "234" and both bytes of CR LF. After '5' the CR stands
  // alone, so only it may be taken and '6' must remain.
  r.SkipLine();
  EXPECT_EQ(r.Next(), '5');
  r.SkipLine();
  EXPECT_EQ(r.Next(), '6');
  r.SkipLine();
  EXPECT_EQ(r.Next(), '7');
  // Without a line end, the skip stops at the end of the data.
  r.SkipLine();
  EXPECT_TRUE(r.AtEnd());
}

TEST(TextLines, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // Unlike ByteReader::ReadLine, TextLines gives no empty line after a final line end, and no line
  // at all for empty text. "\n\r\n\r" is LF, CR LF, CR: three empty lines.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd\n", {"a", "b", "c", "d"}},
      {"\n\r\n\r", {"", "", ""}},
      {"a\r\r\n", {"a", ""}},
  };
  for (const Case& c : cases) {
    platform::TextLines in(c.text);
    std::vector<std::string> lines;
    // Next returns false once the lines run out. The view is copied into a string, so the
    // collected lines do not depend on it.
    for (std::string_view line; in.Next(line);) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
