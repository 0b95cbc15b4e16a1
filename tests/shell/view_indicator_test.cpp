// The pane indicator and the one-pixel cursor: the blue block of each pane over a cleared area,
// the order of clear, cursor restore, block and cursor repaint, and the cursor refresh by cell
// code.
#include "shell/view_indicator.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "panel_helpers.h"

namespace {

using panel_test::At;
using panel_test::Box;
using panel_test::Changed;
using panel_test::FilledFrame;
using panel_test::Set;

const Box kIndicator = {0, 129, 8, 137};  // (0,129)–(9,137) filled

TEST(ClearViewIndicator, BlackensTheIndicatorArea) {
  auto frame = FilledFrame(7);
  shell::ClearViewIndicator(panel_test::DistinctRoles(), *frame);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(At(*frame, x, y), kIndicator.Contains(x, y) ? 201 : 7) << x << "," << y;
    }
  }
}

TEST(DrawViewIndicator, MarksEachPaneAndRepaintsTheCursor) {
  struct Case {
    int pane;
    Box block;
  };
  const model::ColourRoles roles = panel_test::DistinctRoles();
  for (const Case& c : {
           Case{shell::AbovePane, {3, 129, 5, 131}},
           Case{shell::FrontPane, {3, 132, 5, 134}},
           Case{shell::RightPane, {0, 132, 2, 134}},
           Case{shell::LeftPane, {6, 132, 8, 134}},
       }) {
    // The cursor in the front pane shows white over a pixel of colour 37.
    auto frame = FilledFrame(7);
    Set(*frame, 150, 150, roles.ColourWhite);
    shell::CursorState cursor;
    cursor.CursorX = 140;
    cursor.CursorY = 150;
    cursor.SavedPixel = 37;
    shell::DrawViewIndicator(c.pane, cursor, roles, *frame);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        std::uint8_t want = 7;
        if (c.block.Contains(x, y)) {
          want = roles.ColourBlue;
        } else if (kIndicator.Contains(x, y)) {
          want = roles.ColourBlack;
        } else if (x == 150 && y == 150) {
          want = roles.ColourWhite;
        }
        ASSERT_EQ(At(*frame, x, y), want) << "pane " << c.pane << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(cursor.SavedPixel, 37) << "pane " << c.pane;
  }
}

TEST(DrawViewIndicator, CursorOverTheIndicatorSavesWhatTheIndicatorLeaves) {
  // Cursor pixel (4,130): the clear blackens it, the saved 37 goes back, then the above block
  // covers it but the front block does not.
  struct Case {
    int pane;
    std::uint8_t saved_after;
  };
  const model::ColourRoles roles = panel_test::DistinctRoles();
  for (const Case& c : {Case{shell::AbovePane, roles.ColourBlue}, Case{shell::FrontPane, 37}}) {
    auto frame = FilledFrame(7);
    Set(*frame, 4, 130, roles.ColourWhite);
    shell::CursorState cursor;
    cursor.CursorX = -6;
    cursor.CursorY = 130;
    cursor.SavedPixel = 37;
    shell::DrawViewIndicator(c.pane, cursor, roles, *frame);
    EXPECT_EQ(cursor.SavedPixel, c.saved_after) << "pane " << c.pane;
    EXPECT_EQ(At(*frame, 4, 130), roles.ColourWhite) << "pane " << c.pane;
  }
}

TEST(DrawViewIndicator, NoPaneDrawsNothing) {
  for (const int pane : {0, 1, 7, 9}) {
    auto frame = FilledFrame(7);
    shell::CursorState cursor;
    cursor.CursorX = -6;
    cursor.CursorY = 130;
    cursor.SavedPixel = 37;
    shell::DrawViewIndicator(pane, cursor, panel_test::DistinctRoles(), *frame);
    EXPECT_TRUE(Changed(*frame, 7).empty()) << "pane " << pane;
    EXPECT_EQ(cursor.SavedPixel, 37) << "pane " << pane;
  }
}

TEST(RefreshCursorPixel, CellCodesRepaintTheCursorInWhite) {
  const model::ColourRoles roles = panel_test::DistinctRoles();
  for (int code = -1; code <= 10; ++code) {
    // Something drew colour 99 over the cursor pixel (60,40); the colour under it was 37.
    auto frame = FilledFrame(7);
    Set(*frame, 60, 40, 99);
    shell::CursorState cursor;
    cursor.CursorX = 50;
    cursor.CursorY = 40;
    cursor.SavedPixel = 37;
    cursor.DrawColour = 15;
    shell::RefreshCursorPixel(code, cursor, roles, *frame);
    const bool cell = code >= 1 && code <= 9;
    EXPECT_EQ(At(*frame, 60, 40), cell ? roles.ColourWhite : 99) << "code " << code;
    EXPECT_EQ(cursor.SavedPixel, 37) << "code " << code;
    EXPECT_EQ(Changed(*frame, 7).size(), 1u) << "code " << code;
  }
}

}  // namespace
