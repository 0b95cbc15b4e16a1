// The main loop's input primitives on a headless machine: the held press and its latch, the
// panel test's timing and cell rules, the pane test's lagging copy, the cursor-to-model mapping.
#include "shell/input.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "tests/support/headless_machine.h"

namespace {

using shell::Button;

class Input : public testsupport::OnHeadlessMachine {
 protected:
  void SetUp() override {
    screen::ResetMouse(state_.mouse);  // in text mode, as vek does: shifts 3 and 3
    screen::SetGraphicsMode();
    screen::SetMouseWindow(state_.mouse, 0, 0, 319, 199);
  }

  // Puts the mouse at screen pixel (x, y) with the given buttons and updates the cursor state.
  void MouseAt(int x, int y, std::uint16_t buttons = 0) {
    platform::SetMouseUnits(x << 3, y << 3);
    platform::SetMouseButtons(buttons);
    state_.cursor.CursorX = static_cast<std::int16_t>(x - 10);
    state_.cursor.CursorY = static_cast<std::int16_t>(y);
  }
  shell::VekState state_;
};

TEST_F(Input, HeldPressCountsFromTheSecondTest) {
  bool latch = false;
  MouseAt(0, 0, 1);
  EXPECT_FALSE(shell::HeldPress(state_.mouse, Button::kLeft, latch));
  EXPECT_TRUE(latch);
  EXPECT_TRUE(shell::HeldPress(state_.mouse, Button::kLeft, latch));
  EXPECT_TRUE(shell::HeldPress(state_.mouse, Button::kLeft, latch));
  EXPECT_FALSE(shell::HeldPress(state_.mouse, Button::kRight, state_.cursor.RightLatch));
  platform::SetMouseButtons(0);
  EXPECT_FALSE(shell::HeldPress(state_.mouse, Button::kLeft, latch));
  EXPECT_FALSE(latch);
}

TEST_F(Input, PageOneIsTakenOnTheNextCallPageTwoInTheSameCall) {
  MouseAt(220, 10, 1);  // page-1 button
  shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActivePage, 0);  // its test was the one that set the latch
  shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActivePage, 1);
  EXPECT_EQ(state_.panel.LastCell, 7);

  shell::VekState fresh;
  fresh.mouse = state_.mouse;
  state_ = std::move(fresh);
  MouseAt(250, 10, 1);  // page-2 button, a new press
  platform::SetMouseButtons(0);
  shell::PanelHitTest(state_);  // clears the latch
  platform::SetMouseButtons(1);
  shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActivePage, 2);
  EXPECT_EQ(state_.panel.LastCell, 8);
}

TEST_F(Input, HeldPressSelectsOnceAndFollowsToAnotherCell) {
  MouseAt(220, 50, 1);  // tool 1
  for (int i = 0; i < 5; ++i) shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActiveTool, 1);
  state_.panel.ActiveTool = 0;  // as a tool that resets itself does
  shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActiveTool, 0);  // LastCell still 4: no second selection
  MouseAt(290, 50, 1);                    // moved, still held, to tool 3
  shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActiveTool, 3);
  EXPECT_EQ(state_.panel.LastCell, 6);
}

TEST_F(Input, CellTwoNeverStoresItsCode) {
  state_.panel.LastCell = 4;
  MouseAt(258, 80, 1);  // cell 2, tool 5
  shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActiveTool, 5);
  EXPECT_EQ(state_.panel.LastCell, 4);
  state_.panel.ActiveTool = 0;
  shell::PanelHitTest(state_);
  EXPECT_EQ(state_.panel.ActiveTool, 5);  // selected again while held
}

TEST_F(Input, CellAreas) {
  struct Case {
    int x, y, page, tool;
  };
  const Case cases[] = {
      {210, 0, 1, 0},  {242, 32, 1, 0}, {243, 0, 2, 0},  {273, 32, 2, 0}, {274, 0, 3, 0},
      {309, 32, 3, 0}, {210, 33, 0, 1}, {243, 66, 0, 2}, {274, 40, 0, 3}, {210, 67, 0, 4},
      {273, 99, 0, 5}, {309, 99, 0, 6}, {209, 10, 0, 0}, {310, 10, 0, 0}, {250, 100, 0, 0},
  };
  for (const Case& c : cases) {
    state_.panel = shell::PanelState{};
    MouseAt(c.x, c.y, 1);
    shell::PanelHitTest(state_);
    shell::PanelHitTest(state_);
    EXPECT_EQ(state_.panel.ActivePage, c.page) << c.x << "," << c.y;
    EXPECT_EQ(state_.panel.ActiveTool, c.tool) << c.x << "," << c.y;
  }
}

TEST_F(Input, PaneTestFollowsThePaneEnteredLast) {
  shell::CursorState& c = state_.cursor;
  c.PreviousPane = shell::FrontPane;  // as the graphics set-up leaves them
  c.CurrentPane = shell::kNoPane;
  struct Step {
    int x, y;  // screen pixel
    int under, current, previous;
  };
  const Step steps[] = {
      // A jump straight into the front pane is an entry, whatever the lagging copy said.
      {150, 150, 5, 5, 0}, {150, 50, 8, 8, 5},   // above
      {150, 150, 5, 5, 8},                       // front: the pass on which the two differ
      {150, 150, 5, 5, 5},                       // equal from the second pass on
      {150, 50, 8, 8, 5},  {150, 150, 5, 5, 8},  // straight back to the front
      {150, 150, 5, 5, 5}, {5, 150, 4, 4, 5},    // the left edge strip counts as the right pane
      {315, 150, 6, 6, 4},                       // the right edge strip as the left pane
      {50, 50, 0, 6, 6},                         // the readout area: no pane, CurrentPane kept
      {250, 50, 0, 6, 6},                        // the icon panel
  };
  for (const Step& s : steps) {
    MouseAt(s.x, s.y);
    shell::PaneHitTest(c);
    EXPECT_EQ(c.PaneUnderCursor, s.under) << s.x << "," << s.y;
    EXPECT_EQ(c.CurrentPane, s.current) << s.x << "," << s.y;
    EXPECT_EQ(c.PreviousPane, s.previous) << s.x << "," << s.y;
  }
  // A tool that cleared CurrentPane: coming back into the pane it left is an entry again.
  c.CurrentPane = shell::kNoPane;
  MouseAt(315, 150);
  shell::PaneHitTest(c);
  EXPECT_EQ(c.CurrentPane, shell::LeftPane);
  EXPECT_EQ(c.PreviousPane, shell::kNoPane);
}

// A press that acted reads as up until the button is let go; the next press counts again.
TEST_F(Input, AnEndedPressReadsAsUpUntilLetGo) {
  bool latch = false;
  MouseAt(0, 0, 1);
  shell::HeldPress(state_.mouse, Button::kLeft, latch);
  EXPECT_TRUE(shell::HeldPress(state_.mouse, Button::kLeft, latch));
  shell::EndPress(state_.mouse, Button::kLeft);
  EXPECT_FALSE(screen::LeftButtonDown(state_.mouse));
  EXPECT_FALSE(shell::HeldPress(state_.mouse, Button::kLeft, latch));
  EXPECT_FALSE(shell::HeldPress(state_.mouse, Button::kLeft, latch));
  MouseAt(0, 0, 3);  // the right button comes down meanwhile: it counts
  EXPECT_TRUE(screen::RightButtonDown(state_.mouse));
  EXPECT_FALSE(screen::LeftButtonDown(state_.mouse));
  MouseAt(0, 0, 0);
  MouseAt(0, 0, 1);  // let go and pressed anew
  EXPECT_TRUE(screen::LeftButtonDown(state_.mouse));
}

// The readout takes the formulas of the pane the cursor is in, also before the pane test has
// caught up with a jump; over the panel it keeps the pane last entered.
TEST_F(Input, ReadoutFollowsThePaneUnderTheCursor) {
  // Glyphs that differ from one another, so that different numbers draw differently.
  for (std::size_t g = 0; g < state_.glyphs.glyph.size(); ++g) {
    for (std::size_t r = 0; r < 13; ++r) state_.glyphs.glyph[g][r] = std::bitset<8>(g * 7 + r + 1);
  }
  auto readout = [this](int current_pane) {
    screen::ClearFrame(screen::VgaFrame(), 0);
    state_.cursor.CurrentPane = current_pane;
    shell::CoordinateReadout(state_);
    return screen::VgaFrame();
  };
  MouseAt(130, 180);  // the front pane
  EXPECT_TRUE(readout(shell::kNoPane) == readout(shell::FrontPane));
  EXPECT_TRUE(readout(shell::AbovePane) == readout(shell::FrontPane));
  MouseAt(250, 50);  // the icon panel
  EXPECT_FALSE(readout(shell::AbovePane) == readout(shell::FrontPane));
}

TEST(CursorModelCoordinates, InverseOfThePaneMapping) {
  struct Case {
    int sx, sy, pane, mx, my, mz;  // sx: screen column; the cursor x is sx − 10
  };
  const Case cases[] = {
      {110, 199, shell::FrontPane, 0, 0, -1},
      {209, 100, shell::FrontPane, 99, 99, -1},
      {110, 99, shell::AbovePane, 0, -1, 0},
      {209, 0, shell::AbovePane, 99, -1, 99},
      {109, 199, shell::RightPane, -1, 0, 0},
      {10, 100, shell::RightPane, -1, 99, 99},
      {210, 199, shell::LeftPane, -1, 0, 0},
      {309, 100, shell::LeftPane, -1, 99, 99},
      {0, 150, shell::RightPane, -1, 49, 109},
      {9, 150, shell::RightPane, -1, 49, 100},
      // Over the icon panel after the front pane: mx = CursorX − 100, my = |CursorY − 199|.
      {260, 20, shell::FrontPane, 150, 179, -1},
      {150, 150, shell::kNoPane, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const shell::ModelCoordinates m = shell::CursorModelCoordinates(
        static_cast<std::int16_t>(c.sx - 10), static_cast<std::int16_t>(c.sy), c.pane);
    EXPECT_EQ(m.x, c.mx) << c.sx << "," << c.sy;
    EXPECT_EQ(m.y, c.my) << c.sx << "," << c.sy;
    EXPECT_EQ(m.z, c.mz) << c.sx << "," << c.sy;
  }
}

TEST_F(Input, CursorPixelKeepsWhatItCovers) {
  platform::PixelFrame& vga = screen::VgaFrame();
  screen::PutPixel(100, 50, 7, vga);
  MouseAt(0, 0);
  state_.cursor.SavedPixel = screen::GetPixel(0, 0, vga);
  platform::SetMouseUnits(100 << 3, 50 << 3);
  shell::UpdateCursor(state_, 253);
  EXPECT_EQ(screen::GetPixel(100, 50, vga), 253);
  EXPECT_EQ(state_.cursor.SavedPixel, 7);
  platform::SetMouseUnits(101 << 3, 50 << 3);
  shell::UpdateCursor(state_, 253);
  EXPECT_EQ(screen::GetPixel(100, 50, vga), 7);
  EXPECT_EQ(screen::GetPixel(101, 50, vga), 253);
  EXPECT_EQ(state_.cursor.CursorX, 91);
}

}  // namespace
