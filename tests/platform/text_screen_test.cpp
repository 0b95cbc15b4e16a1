// The text screen: the console's teletype (writing, wrapping at column 80, scrolling), line
// input with echo and Backspace on it, the cursor, a mode set clearing it, and its pixels
// against the font file read on its own.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/headless_machine.h"
#include "tests/support/run_program.h"

namespace {

using platform::TextScreen;

// Row r of the screen as text, blanks at the end dropped.
std::string RowText(const TextScreen& s, int r) {
  std::string text;
  for (int c = 0; c < platform::kTextColumns; ++c)
    text.push_back(static_cast<char>(s.At(c, r).character));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(TextScreen, WritesLinesAndWrapsAtColumn80) {
  TextScreen s;
  s.Clear();
  s.Write("AB\nC");
  EXPECT_EQ(RowText(s, 0), "AB");
  EXPECT_EQ(RowText(s, 1), "C");
  EXPECT_EQ(s.column, 1);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.At(0, 0).attribute, 0x07);  // light grey on black

  struct Case {
    int length;
    int column, row;  // the cursor after writing that many characters on a fresh screen
  };
  for (const Case& c : {Case{79, 79, 0}, Case{80, 0, 1}, Case{85, 5, 1}, Case{160, 0, 2}}) {
    s.Clear();
    std::string text;
    for (int i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    s.Write(text);
    EXPECT_EQ(s.column, c.column) << c.length;
    EXPECT_EQ(s.row, c.row) << c.length;
    EXPECT_EQ(RowText(s, 0), text.substr(0, 80)) << c.length;
    if (c.length > 80) {
      EXPECT_EQ(RowText(s, 1), text.substr(80, 80)) << c.length;
    }
  }
  // Carriage return and the teletype's backspace only move the cursor.
  s.Clear();
  s.Write("abc\rX\bY");
  EXPECT_EQ(RowText(s, 0), "Ybc");
}

TEST(TextScreen, ScrollsUpOneLineWhenTextPassesTheLastRow) {
  TextScreen s;
  s.Clear();
  for (int i = 0; i <= 25; ++i) s.Write("L" + std::to_string(i) + "\n");
  for (int r = 0; r < 24; ++r) EXPECT_EQ(RowText(s, r), "L" + std::to_string(r + 2)) << r;
  EXPECT_EQ(RowText(s, 24), "");
  EXPECT_EQ(s.row, 24);
  EXPECT_EQ(s.column, 0);
  // A character in the last column of the last row scrolls too.
  s.Write(std::string(80, 'z'));
  EXPECT_EQ(RowText(s, 23), std::string(80, 'z'));
  EXPECT_EQ(RowText(s, 0), "L3");
}

TEST(TextScreen, EraseBackGoesOverAWrappedLineEndAndStopsAtTheTopLeft) {
  TextScreen s;
  s.Clear();
  s.Write(std::string(81, 'w'));
  s.EraseBack();
  EXPECT_EQ(s.column, 0);
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(RowText(s, 1), "");
  s.EraseBack();
  EXPECT_EQ(s.column, 79);
  EXPECT_EQ(s.row, 0);
  EXPECT_EQ(RowText(s, 0), std::string(79, 'w'));
  s.Clear();
  s.EraseBack();
  EXPECT_EQ(s.column, 0);
  EXPECT_EQ(s.row, 0);
}

// The console on the text screen: the prompt, the typed line echoed, Backspace taking back only
// what was typed, Enter ending the line.
TEST(TextScreen, WindowConsoleEchoesAndEditsTheLine) {
  platform::Options o;
  o.window_console = true;
  testsupport::HeadlessMachine machine(o);
  platform::ConsoleWrite("Name: ");
  platform::PushKeys("ab\bcd\b\b\b\bxy\r");
  std::string line;
  ASSERT_TRUE(platform::ConsoleReadLine(line));
  EXPECT_EQ(line, "xy");
  const TextScreen& s = platform::TextScreenNow();
  EXPECT_EQ(RowText(s, 0), "Name: xy");
  EXPECT_EQ(s.row, 1);
  EXPECT_EQ(s.column, 0);
  platform::ConsoleWriteLine("next");
  EXPECT_EQ(RowText(s, 1), "next");
  // Typed characters take the place the cursor shows.
  platform::PushKeys("q");
  platform::ConsoleWrite("> ");
  EXPECT_EQ(s.column, 2);
  // Nothing more comes: the empty script is used up, which is the end of input.
  EXPECT_FALSE(platform::ConsoleReadLine(line));
  EXPECT_EQ(RowText(s, 2), "> q");
}

TEST(TextScreen, AModeSetClearsIt) {
  platform::Options o;
  o.window_console = true;
  testsupport::HeadlessMachine machine(o);
  for (const std::uint8_t mode :
       {platform::kTextMode, platform::kGraphicsMode, platform::kTextMode}) {
    platform::ConsoleWrite("some text\nmore");
    platform::SetVideoMode(mode);
    TextScreen blank;
    blank.Clear();
    EXPECT_EQ(platform::TextScreenNow(), blank) << int{mode};
  }
}

// The painter against text_font.bin read here: 16 bytes a character, bit 7 leftmost.
TEST(TextScreen, PaintsTheFontsPixelsInTheCellsColours) {
  const std::vector<std::uint8_t> font = testsupport::ReadBytes(TEXT_FONT_FILE);
  ASSERT_EQ(font.size(), 4096u);
  TextScreen s;
  s.Clear();
  s.Write("Ag");
  s.cells[5] = {0xDB, 0x1E};            // the full block, yellow on blue
  s.cells[80 * 24 + 79] = {'~', 0x4F};  // bright white on red, bottom right
  auto pixels = std::make_unique<platform::TextPixels>();
  platform::PaintTextScreen(s, false, *pixels);
  struct Cell {
    int column, row;
    std::uint8_t character;
    int ink, paper;  // DAC indices: the attribute controller's registers
  };
  for (const Cell& c : {Cell{0, 0, 'A', 7, 0}, Cell{1, 0, 'g', 7, 0}, Cell{5, 0, 0xDB, 62, 1},
                        Cell{79, 24, '~', 63, 4}, Cell{2, 0, ' ', 7, 0}}) {
    for (int line = 0; line < 16; ++line) {
      for (int x = 0; x < 8; ++x) {
        const bool ink = (font[c.character * 16u + static_cast<unsigned>(line)] >> (7 - x)) & 1;
        const std::size_t at =
            static_cast<std::size_t>((c.row * 16 + line) * 640 + c.column * 8 + x);
        ASSERT_EQ((*pixels)[at], ink ? c.ink : c.paper)
            << "character " << int{c.character} << " line " << line << " x " << x;
      }
    }
  }
  // The letters do have ink, and the space none.
  int ink_of_a = 0;
  for (int line = 0; line < 16; ++line) ink_of_a += __builtin_popcount(font['A' * 16 + line]);
  EXPECT_GT(ink_of_a, 20);

  // The lit cursor underlines the cell after "Ag" on scan lines 13 and 14, in its ink.
  platform::PaintTextScreen(s, true, *pixels);
  for (int line = 0; line < 16; ++line) {
    for (int x = 0; x < 8; ++x) {
      const bool under = line == 13 || line == 14;
      EXPECT_EQ((*pixels)[static_cast<std::size_t>(line * 640 + 16 + x)], under ? 7 : 0)
          << line << " " << x;
    }
  }
}

TEST(TextScreen, CursorBlinksEvery16FramesOf70Hz) {
  // Frames 0–15 lit, 16–31 dark: 16/70 s is 228.57 ms.
  EXPECT_TRUE(platform::CursorLit(0));
  EXPECT_TRUE(platform::CursorLit(228));
  EXPECT_FALSE(platform::CursorLit(229));
  EXPECT_FALSE(platform::CursorLit(457));
  EXPECT_TRUE(platform::CursorLit(458));
}

}  // namespace
