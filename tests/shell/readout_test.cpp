// The coordinate row: which character each of the nine cells shows, in which colours, and that
// nothing outside the cells is painted.
#include "shell/readout.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

constexpr std::uint8_t kInk = 15;
constexpr std::uint8_t kPaper = 16;
constexpr int kCellX[9] = {10, 20, 30, 45, 55, 65, 80, 90, 100};
constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Glyph g shows g + 1 in binary along its top row and a bar in a row of its own below, so
// every glyph differs from every other and each has ink and paper.
screen::GlyphTable NumberedGlyphs() {
  screen::GlyphTable t;
  for (int g = 0; g < 36; ++g) {
    t.glyph[g][0] = std::bitset<8>(static_cast<unsigned>(g + 1));
    t.glyph[g][1 + g % 12] = std::bitset<8>(0x3C);
  }
  return t;
}

struct Cell {
  char character = '?';
  std::uint8_t ink = 0, paper = 0;
};

// Reads the cell whose glyph starts at (x, 1): the colours of its box and which glyph it shows.
std::optional<Cell> ReadCell(const platform::PixelFrame& f, const screen::GlyphTable& t, int x) {
  auto at = [&](int px, int py) { return f[py * 320 + px]; };
  Cell cell;
  cell.paper = at(x - 1, 0);
  for (int py = 0; py <= 14; ++py) {
    for (int px = x - 1; px <= x + 8; ++px) {
      const bool in_glyph = px >= x && px <= x + 7 && py >= 1 && py <= 13;
      if (!in_glyph && at(px, py) != cell.paper) return std::nullopt;
    }
  }
  for (int g = 0; g < 36; ++g) {
    bool match = true;
    std::uint8_t ink = 0;
    for (int r = 0; r < 13 && match; ++r) {
      for (int c = 0; c < 8 && match; ++c) {
        const std::uint8_t v = at(x + c, 1 + r);
        if (t.glyph[g][r][c]) {
          if (ink == 0) ink = v;
          match = v == ink && v != cell.paper;
        } else {
          match = v == cell.paper;
        }
      }
    }
    if (match) {
      cell.character = kCharacters[g];
      cell.ink = ink;
      return cell;
    }
  }
  return std::nullopt;
}

TEST(DrawCoordinateReadout, ShowsTwoDigitsOrTheLetterTwiceInBlueOnBlack) {
  struct Case {
    std::int16_t x, y, z;
    std::string shown;  // the nine cells
    std::string blue;   // "b" where a cell is in ColourBlue on ColourBlack
  };
  const Case cases[] = {
      {0, 0, 0, "X00Y00Z00", "........."},
      {7, 70, 99, "X07Y70Z99", "........."},
      {-1, 7, 0, "XXXY07Z00", ".bb......"},
      {5, -1, -1, "X05YYYZZZ", "....bb.bb"},
      {-1, -1, -1, "XXXYYYZZZ", ".bb.bb.bb"},
      {-9, 42, -100, "XXXY42ZZZ", ".bb....bb"},
      {13, 58, 86, "X13Y58Z86", "........."},
      // Above the panes the readout stops at 99.
      {100, 109, 255, "X99Y99Z99", "........."},
  };
  const screen::GlyphTable t = NumberedGlyphs();
  model::ColourRoles roles;
  roles.ColourBlue = 3;
  roles.ColourBlack = 4;
  for (const Case& c : cases) {
    auto frame = std::make_unique<platform::PixelFrame>();
    frame->fill(0);
    shell::DrawCoordinateReadout(c.x, c.y, c.z, kInk, kPaper, t, roles, *frame);
    const std::string label =
        std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z);
    for (int i = 0; i < 9; ++i) {
      const std::optional<Cell> cell = ReadCell(*frame, t, kCellX[i]);
      ASSERT_TRUE(cell) << label << ", cell at x " << kCellX[i];
      EXPECT_EQ(cell->character, c.shown[i]) << label << ", cell at x " << kCellX[i];
      const bool blue = c.blue[i] == 'b';
      EXPECT_EQ(cell->ink, blue ? roles.ColourBlue : kInk) << label << ", cell " << i;
      EXPECT_EQ(cell->paper, blue ? roles.ColourBlack : kPaper) << label << ", cell " << i;
    }
    // Three runs of touching cells, x 9–38, 44–73 and 79–108, rows 0–14; nothing else.
    for (int py = 0; py < 200; ++py) {
      for (int px = 0; px < 320; ++px) {
        const bool in_cells = py <= 14 && ((px >= 9 && px <= 38) || (px >= 44 && px <= 73) ||
                                           (px >= 79 && px <= 108));
        if (!in_cells) {
          ASSERT_EQ((*frame)[py * 320 + px], 0) << label << " at " << px << ", " << py;
        }
      }
    }
  }
}

}  // namespace
