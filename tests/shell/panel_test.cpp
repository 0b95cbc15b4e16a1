// The icon panel: icons and their negatives, the three pages with their tools and highlighting,
// and the cell outlines.
#include "shell/panel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "panel_helpers.h"

namespace {

using panel_test::At;
using panel_test::Changed;
using panel_test::FilledFrame;
using panel_test::PixelSet;

// The cells as the layout gives them: code, outline corners, icon origin.
struct WrittenCell {
  // Both corners belong to the outline, so neighbouring cells share an edge. The icon starts one
  // pixel in from (x1, y1) and fills the inside exactly: cell 7 has its outline on columns 210 and
  // 243 and its icon on 211 to 242.
  int code, x1, y1, x2, y2, icon_x, icon_y;
};
// Top row of the panel first: codes 7 to 9 are the page buttons, 4 to 6 and 1 to 3 the tool cells
// below them. The numbers are written out, not taken from shell::FindPanelCell, because the last
// test compares that table with this one.
const std::vector<WrittenCell> kWrittenCells = {
    {7, 210, 0, 243, 33, 211, 1},   {8, 243, 0, 276, 33, 244, 1},   {9, 276, 0, 309, 33, 277, 1},
    {4, 210, 33, 243, 66, 211, 34}, {5, 243, 33, 276, 66, 244, 34}, {6, 276, 33, 309, 66, 277, 34},
    {1, 210, 66, 243, 99, 211, 67}, {2, 243, 66, 276, 99, 244, 67}, {3, 276, 66, 309, 99, 277, 67},
};

// An unknown code is reported as a non-fatal failure. The first cell is then returned only so that
// the reference stays valid, and the test carries on, already failed.
const WrittenCell& Cell(int code) {
  for (const WrittenCell& cell : kWrittenCells) {
    if (cell.code == code) return cell;
  }
  ADD_FAILURE() << "no cell " << code;
  return kWrittenCells[0];
}

// The corners are inserted twice and the set keeps them once, so a cell of 34 by 34 gives 4 * 34 -
// 4 = 132 pixels.
PixelSet Outline(const WrittenCell& c) {
  PixelSet pixels;
  for (int x = c.x1; x <= c.x2; ++x) pixels.insert({x, c.y1}), pixels.insert({x, c.y2});
  for (int y = c.y1; y <= c.y2; ++y) pixels.insert({c.x1, y}), pixels.insert({c.x2, y});
  return pixels;
}

// Icon n has the sheet background in its top n rows and the drawing below, so the number of
// background rows tells which icon a cell shows.
shell::IconSet CountingIcons() {
  shell::IconSet icons;
  // Slots are counted from 1. With n at most 14, each icon has both background and drawing, and
  // its row 0 is background, which IconAt relies on.
  for (std::size_t n = 1; n <= 14; ++n) {
    for (std::size_t c = 0; c < 32; ++c) {
      for (std::size_t r = 0; r < 32; ++r) icons.icon[n][c][r] = r < n;
    }
  }
  return icons;
}

struct Shown {
  int n = -1;  // -1: the square is no icon image
  bool highlighted = false;
};

// Works only for icons from CountingIcons. The top left pixel is background there, so black means
// a normal icon and white a highlighted one. The first column then gives the number, and the whole
// square must agree with it.
Shown IconAt(const panel_test::Frame& frame, int ox, int oy, const model::ColourRoles& roles) {
  const std::uint8_t top = At(frame, ox, oy);
  if (top != roles.ColourBlack && top != roles.ColourWhite) return {};
  const bool highlighted = top == roles.ColourWhite;
  const std::uint8_t background = highlighted ? roles.ColourWhite : roles.ColourBlack;
  const std::uint8_t drawing = highlighted ? roles.ColourBlack : roles.ColourWhite;
  // A square of one colour runs to n = 32 and is returned as that, not as -1. It still matches no
  // expected icon, since those end at 14.
  int n = 0;
  while (n < 32 && At(frame, ox, oy + n) == background) ++n;
  for (int c = 0; c < 32; ++c) {
    for (int r = 0; r < 32; ++r) {
      if (At(frame, ox + c, oy + r) != (r < n ? background : drawing)) return {};
    }
  }
  return {n, highlighted};
}

TEST(DrawIcon, NormalIsWhiteOnBlackAndHighlightedIsItsNegative) {
  shell::IconSet icons;
  // A pattern that tells columns from rows: background where (3c + r) % 7 == 0.
  for (std::size_t c = 0; c < 32; ++c) {
    // Swapping columns and rows would show: column 1, row 4 gives 7 and is background, while
    // column 4, row 1 gives 13 and is drawing.
    for (std::size_t r = 0; r < 32; ++r) icons.icon[9][c][r] = (3 * c + r) % 7 == 0;
  }
  const model::ColourRoles roles = panel_test::DistinctRoles();
  for (const bool highlighted : {false, true}) {
    auto frame = FilledFrame(0);
    shell::DrawIcon(50, 60, 9, icons, highlighted, roles, *frame);
    const std::uint8_t background = highlighted ? roles.ColourWhite : roles.ColourBlack;
    const std::uint8_t drawing = highlighted ? roles.ColourBlack : roles.ColourWhite;
    for (int c = 0; c < 32; ++c) {
      for (int r = 0; r < 32; ++r) {
        ASSERT_EQ(At(*frame, 50 + c, 60 + r), (3 * c + r) % 7 == 0 ? background : drawing)
            << "highlighted " << highlighted << " c " << c << " r " << r;
      }
    }
    // Both role colours differ from the frame's 0, so all 1,024 icon pixels count as changed, and
    // one more would mean paint outside the square.
    EXPECT_EQ(Changed(*frame, 0).size(), 32u * 32u);
  }
}

TEST(DrawIcon, NumbersOutsideOneToFourteenDrawNothing) {
  const shell::IconSet icons = CountingIcons();
  for (const int n : {0, 15, -1, 1000}) {
    auto frame = FilledFrame(0);
    shell::DrawIcon(100, 100, n, icons, false, panel_test::DistinctRoles(), *frame);
    EXPECT_TRUE(Changed(*frame, 0).empty()) << "icon " << n;
  }
}

TEST(DrawIcon, PartlyOffTheScreenKeepsToTheFrame) {
  const shell::IconSet icons = CountingIcons();
  auto frame = FilledFrame(0);
  shell::DrawIcon(300, 190, 3, icons, false, panel_test::DistinctRoles(), *frame);
  // Columns 300 to 319 and rows 190 to 199 remain. Without clipping, column 320 would land in
  // column 0 of the next row, as pixels lie at y * 320 + x, and the count would rise.
  EXPECT_EQ(Changed(*frame, 0).size(), 20u * 10u);
}

struct PanelCase {
  const char* name;
  std::vector<std::pair<int, int>> calls;  // (page, tool), drawn in turn on a frame of 0
  int highlighted_page;                    // 0: none
  std::map<int, Shown> tool_cells;         // icons in the tool cells
  std::vector<int> black_cells;            // tool cells left black
  // True once page 2 or 3 has been drawn. Page 1 alone leaves the outline pixels at the frame's 0,
  // but red lines from an earlier page 2 stay when page 1 follows.
  bool red_outlines;
};

TEST(DrawPanel, PagesShowTheirToolsAndHighlights) {
  // Tools 1 to 3 sit in cells 4 to 6 and tools 4 to 6 in cells 1 to 3, so page 1 with tool 4
  // highlights cell 1.
  const std::vector<PanelCase> cases = {
      {"first screen", {{0, 0}}, 0, {}, {}, false},
      {"page 1 tool 2",
       {{1, 2}},
       1,
       {{4, {4, false}},
        {5, {5, true}},
        {6, {7, false}},
        {1, {8, false}},
        {2, {9, false}},
        {3, {10, false}}},
       {},
       false},
      {"page 2 tool 3 after page 1",
       {{1, 0}, {2, 3}},
       2,
       {{4, {4, false}}, {5, {8, false}}, {6, {14, true}}},
       {1, 2, 3},
       true},
      {"page 3 tool 0",
       {{3, 0}},
       3,
       {{4, {4, false}},
        {5, {8, false}},
        {6, {11, false}},
        {1, {6, false}},
        {2, {12, false}},
        {3, {13, false}}},
       {},
       true},
      {"page 3 tool 6",
       {{3, 6}},
       3,
       {{4, {4, false}},
        {5, {8, false}},
        {6, {11, false}},
        {1, {6, false}},
        {2, {12, false}},
        {3, {13, true}}},
       {},
       true},
      {"page 1 tool 4 after page 2",
       {{2, 1}, {1, 4}},
       1,
       {{4, {4, false}},
        {5, {5, false}},
        {6, {7, false}},
        {1, {8, true}},
        {2, {9, false}},
        {3, {10, false}}},
       {},
       true},
  };
  const shell::IconSet icons = CountingIcons();
  const model::ColourRoles roles = panel_test::DistinctRoles();
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto frame = FilledFrame(0);
    // The calls share one frame, so what an earlier page left behind is part of the test: page 2
    // has to blank cells 1 to 3 after page 1 filled them.
    for (const auto& [page, tool] : c.calls) shell::DrawPanel(page, tool, icons, roles, *frame);

    for (int page = 1; page <= 3; ++page) {
      const WrittenCell& cell = Cell(6 + page);
      const Shown shown = IconAt(*frame, cell.icon_x, cell.icon_y, roles);
      EXPECT_EQ(shown.n, page) << "page button " << page;
      EXPECT_EQ(shown.highlighted, page == c.highlighted_page) << "page button " << page;
    }
    for (int code = 1; code <= 6; ++code) {
      const WrittenCell& cell = Cell(code);
      const auto expected = c.tool_cells.find(code);
      if (expected != c.tool_cells.end()) {
        const Shown shown = IconAt(*frame, cell.icon_x, cell.icon_y, roles);
        EXPECT_EQ(shown.n, expected->second.n) << "cell " << code;
        EXPECT_EQ(shown.highlighted, expected->second.highlighted) << "cell " << code;
      }
    }
    for (const int code : c.black_cells) {
      const WrittenCell& cell = Cell(code);
      // Strict bounds keep to the inside of the cell, as the outline may be red.
      for (int x = cell.x1 + 1; x < cell.x2; ++x) {
        for (int y = cell.y1 + 1; y < cell.y2; ++y) {
          ASSERT_EQ(At(*frame, x, y), roles.ColourBlack) << "cell " << code << " " << x << "," << y;
        }
      }
    }
    for (const WrittenCell& cell : kWrittenCells) {
      for (const auto& [x, y] : Outline(cell)) {
        ASSERT_EQ(At(*frame, x, y), c.red_outlines ? roles.ColourRed : 0)
            << "outline of cell " << cell.code << " at " << x << "," << y;
      }
    }
    // Nothing outside the panel; with no page, nothing but the three buttons.
    for (const auto& [x, y] : Changed(*frame, 0)) {
      ASSERT_TRUE(x >= 210 && x <= 309 && y >= 0 && y <= 99) << x << "," << y;
    }
    // Only the page 0 case lists no tool cells. Tool cells painted black would count as changed
    // too, because ColourBlack is 201 here and the frame holds 0.
    if (c.tool_cells.empty()) {
      EXPECT_EQ(Changed(*frame, 0).size(), 3u * 32u * 32u);
    }
  }
}

// Code 0 stands for all the cells. Because edges are shared, three cells need four lines each way,
// and the panel spans 100 pixels, 210 to 309.
TEST(DrawCellOutlines, AllNineShareTheirEdges) {
  auto frame = FilledFrame(0);
  shell::DrawCellOutlines(0, 77, *frame);
  PixelSet grid;
  for (const int x : {210, 243, 276, 309}) {
    for (int y = 0; y <= 99; ++y) grid.insert({x, y});
  }
  for (const int y : {0, 33, 66, 99}) {
    for (int x = 210; x <= 309; ++x) grid.insert({x, y});
  }
  EXPECT_EQ(Changed(*frame, 0), grid);
  for (const auto& [x, y] : grid) ASSERT_EQ(At(*frame, x, y), 77);
}

TEST(DrawCellOutlines, OneCodeOutlinesOnlyItsCell) {
  for (const WrittenCell& cell : kWrittenCells) {
    auto frame = FilledFrame(0);
    shell::DrawCellOutlines(cell.code, 77, *frame);
    EXPECT_EQ(Changed(*frame, 0), Outline(cell)) << "cell " << cell.code;
  }
  // Codes just outside the table draw nothing; 0 is left out because it outlines all nine.
  for (const int code : {10, -1}) {
    auto frame = FilledFrame(0);
    shell::DrawCellOutlines(code, 77, *frame);
    EXPECT_TRUE(Changed(*frame, 0).empty()) << "code " << code;
  }
}

TEST(PanelCell, TableMatchesTheLayout) {
  for (const WrittenCell& written : kWrittenCells) {
    const shell::PanelCell* cell = shell::FindPanelCell(written.code);
    // The fatal form ends the test before a null cell is dereferenced below.
    ASSERT_NE(cell, nullptr) << written.code;
    EXPECT_EQ(
        (std::vector<int>{cell->x1, cell->y1, cell->x2, cell->y2, cell->icon_x, cell->icon_y}),
        (std::vector<int>{written.x1, written.y1, written.x2, written.y2, written.icon_x,
                          written.icon_y}))
        << "cell " << written.code;
  }
  // Code 0 has a meaning for DrawCellOutlines but names no cell of its own.
  EXPECT_EQ(shell::FindPanelCell(0), nullptr);
  EXPECT_EQ(shell::FindPanelCell(10), nullptr);
}

}  // namespace
