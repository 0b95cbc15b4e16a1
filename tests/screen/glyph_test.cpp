// Character cells: the paper box one pixel round the glyph, the ink, cells that touch, cells at
// the frame's edges, characters without a glyph.
#include "screen/glyph.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

constexpr std::uint8_t kInk = 9;
constexpr std::uint8_t kPaper = 7;

std::unique_ptr<platform::PixelFrame> BlankFrame() {
  auto frame = std::make_unique<platform::PixelFrame>();
  frame->fill(0);
  return frame;
}

PixelSet Holding(const platform::PixelFrame& frame, std::uint8_t colour) {
  PixelSet out;
  for (int y = 0; y < platform::kFrameHeight; ++y) {
    for (int x = 0; x < platform::kFrameWidth; ++x) {
      if (frame[y * platform::kFrameWidth + x] == colour) out.insert({x, y});
    }
  }
  return out;
}

// A glyph "A" of a frame round the cell, a diagonal and one lone pixel at column 5, row 9.
screen::GlyphTable TestGlyphs() {
  screen::GlyphTable t;
  auto& a = t.glyph[0];
  for (int c = 0; c < 8; ++c) a[0][c] = a[12][c] = true;
  for (int r = 0; r < 13; ++r) a[r][0] = a[r][7] = true;
  for (int i = 0; i < 8; ++i) a[i + 2][i] = true;
  a[9][5] = true;
  return t;
}

PixelSet InkOf(const screen::GlyphTable& t, int g, int x, int y) {
  PixelSet out;
  for (int r = 0; r < 13; ++r) {
    for (int c = 0; c < 8; ++c) {
      if (t.glyph[g][r][c]) out.insert({x + c, y + r});
    }
  }
  return out;
}

// Every pixel from (x0, y0) to (x1, y1), both included, that lies on the frame.
PixelSet Box(int x0, int y0, int x1, int y1) {
  PixelSet out;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (x >= 0 && x < platform::kFrameWidth && y >= 0 && y < platform::kFrameHeight) {
        out.insert({x, y});
      }
    }
  }
  return out;
}

PixelSet Within(const PixelSet& a, const PixelSet& b) {
  PixelSet out;
  for (const Pixel& p : a) {
    if (b.count(p)) out.insert(p);
  }
  return out;
}

PixelSet Minus(PixelSet a, const PixelSet& b) {
  for (const Pixel& p : b) a.erase(p);
  return a;
}

TEST(GlyphIndex, LettersThenDigits) {
  EXPECT_EQ(screen::GlyphIndex('A'), 0);
  EXPECT_EQ(screen::GlyphIndex('Z'), 25);
  EXPECT_EQ(screen::GlyphIndex('0'), 26);
  EXPECT_EQ(screen::GlyphIndex('9'), 35);
  for (const char c : {'a', 'z', ' ', ':', '@', '[', '/', '\0'})
    EXPECT_FALSE(screen::GlyphIndex(c)) << c;
}

TEST(DrawGlyph, PaintsTheBoxFromOneLeftAndAboveToEightRightAndThirteenBelow) {
  // The box covers the column x − 1 and the row y + 13, but not the column x + 9 that the filled
  // rectangle leaves out; at the frame's top, left and bottom edges the box is cut.
  const screen::GlyphTable t = TestGlyphs();
  const std::pair<int, int> places[] = {{10, 20}, {0, 0}, {1, 1}, {-3, -5}, {150, 190}, {300, 90}};
  for (const auto& [x, y] : places) {
    auto frame = BlankFrame();
    screen::DrawGlyph('A', static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kInk, kPaper,
                      t, *frame);
    const PixelSet box = Box(x - 1, y - 1, x + 8, y + 13);
    const PixelSet ink = Within(InkOf(t, 0, x, y), box);
    EXPECT_EQ(Holding(*frame, kInk), ink) << x << ", " << y;
    EXPECT_EQ(Holding(*frame, kPaper), Minus(box, ink)) << x << ", " << y;
    EXPECT_EQ(Holding(*frame, 0).size(), 64000u - box.size()) << x << ", " << y;
  }
}

TEST(DrawGlyph, NeverPaintsOutsideItsBoxOrTheFrame) {
  const screen::GlyphTable t = TestGlyphs();
  const std::pair<int, int> places[] = {{312, 187}, {315, 195}, {319, 199}, {-8, -13}, {330, 210}};
  for (const auto& [x, y] : places) {
    auto frame = BlankFrame();
    screen::DrawGlyph('A', static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kInk, kPaper,
                      t, *frame);
    const PixelSet box = Box(x - 1, y - 1, x + 8, y + 13);
    EXPECT_EQ(Holding(*frame, kInk), Within(InkOf(t, 0, x, y), box)) << x << ", " << y;
    EXPECT_EQ(Minus(Holding(*frame, kPaper), box), PixelSet{}) << x << ", " << y;
  }
}

TEST(DrawGlyph, AtXTenPaintsColumnNineAndLeavesColumnNineteen) {
  const screen::GlyphTable t = TestGlyphs();
  auto frame = BlankFrame();
  frame->fill(200);
  screen::DrawGlyph('A', 10, 20, kInk, kPaper, t, *frame);
  for (int y = 19; y <= 33; ++y) {
    EXPECT_EQ((*frame)[y * 320 + 9], kPaper) << y;
    EXPECT_EQ((*frame)[y * 320 + 19], 200) << y;
  }
  for (int x = 9; x <= 18; ++x) {
    EXPECT_EQ((*frame)[19 * 320 + x], kPaper) << x;
    EXPECT_EQ((*frame)[33 * 320 + x], kPaper) << x;
    EXPECT_EQ((*frame)[34 * 320 + x], 200) << x;
  }
}

TEST(DrawGlyph, CellsTenPixelsApartTouchWithoutGaps) {
  const screen::GlyphTable t;  // no ink at all: only the paper shows
  auto frame = BlankFrame();
  const std::pair<char, std::int16_t> cells[] = {{'A', 10}, {'B', 20}, {'7', 30}};
  for (const auto& [c, x] : cells) screen::DrawGlyph(c, x, 1, kInk, kPaper, t, *frame);
  EXPECT_EQ(Holding(*frame, kPaper), Box(9, 0, 38, 14));
}

TEST(DrawGlyph, ACharacterWithoutAGlyphLeavesThePaperBox) {
  screen::GlyphTable t;
  for (auto& glyph : t.glyph) {
    for (auto& row : glyph) row.set();
  }
  for (const char c : {'a', ' ', ':', '-'}) {
    auto frame = BlankFrame();
    screen::DrawGlyph(c, 50, 60, kInk, kPaper, t, *frame);
    EXPECT_TRUE(Holding(*frame, kInk).empty()) << c;
    EXPECT_EQ(Holding(*frame, kPaper), Box(49, 59, 58, 73)) << c;
  }
}

}  // namespace
