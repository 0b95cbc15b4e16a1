// Starting and completing a point on a headless machine: the pane's two coordinates, the third
// unset (or a three-press marker kept), the averaging with a half going up, the beeps, the plot in
// index 15, the table's end.
#include "tools/construct/point_entry.h"

#include <gtest/gtest.h>

#include "model/model_edit.h"
#include "screen/screen.h"
#include "shell/vek_state.h"
#include "tests/support/headless_machine.h"

namespace construct {
namespace {

using model::ModelPoint;

class PointEntry : public testsupport::OnHeadlessMachine {
 protected:
  shell::VekState s_;
};

TEST_F(PointEntry, StartSetsThePaneCoordinatesAndUnsetsTheThird) {
  struct Case {
    int pane;
    std::int16_t x, y;  // cursor
    ModelPoint before, after;
  };
  const Case cases[] = {
      {shell::FrontPane, 140, 120, {-1, -1, -1}, {40, 79, -1}},
      {shell::AbovePane, 150, 30, {-9, -9, -9}, {50, -9, 69}},
      // A reused slot's old value is not kept: the last, a point undo took back (104 − 100).
      {shell::RightPane, -5, 150, {7, 7, 7}, {-1, 49, 104}},
      {shell::LeftPane, 230, 150, {8, -1, -1}, {-1, 49, 30}},
      {shell::FrontPane, 140, 120, {-60, -36, 4}, {40, 79, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pane);
    s_.model.PointCount = 2;
    s_.model.PointTable[3] = c.before;
    StartPoint(s_, c.pane, c.x, c.y);
    EXPECT_EQ(s_.model.PointCount, 3);
    EXPECT_EQ(s_.model.PointTable[3], c.after);
  }
}

TEST_F(PointEntry, CompleteAveragesWithAHalfGoingUpAndSetsWhatWasUnset) {
  struct Case {
    ModelPoint before;
    std::int16_t x, y;  // cursor in the above pane: x = X − 100, z = |Y − 99|
    ModelPoint after;
  };
  const Case cases[] = {
      {{40, 79, -1}, 150, 30, {45, 79, 69}},  // 40 and 50 → 45
      {{40, 79, -1}, 143, 30, {42, 79, 69}},  // 41.5 → 42
      {{0, 5, -1}, 101, 99, {1, 5, 0}},       // 0.5 → 1
      {{41, 5, 10}, 140, 88, {41, 5, 11}},    // 40.5 → 41 in x, 10.5 → 11 in z
      {{-1, 5, -9}, 130, 50, {30, 5, 49}},    // unset and the collect marker are replaced
  };
  for (const Case& c : cases) {
    s_.model.PointCount = 1;
    s_.model.PointTable[1] = c.before;
    CompletePoint(s_, shell::AbovePane, c.x, c.y);
    EXPECT_EQ(s_.model.PointTable[1], c.after);
  }
}

// Index 15 while it is white (the mode's palette, the shared palette of the views); the white
// role where a picture's palette makes it another colour.
TEST_F(PointEntry, PlotsAllPointsInIndexFifteenWhileItIsWhite) {
  struct Case {
    screen::PaletteEntry fifteen;
    int colour;
  };
  s_.roles.ColourWhite = 201;
  for (const Case& c : {Case{{63, 63, 63}, 15}, Case{{40, 0, 40}, 201}, Case{{63, 63, 62}, 201}}) {
    s_.palettes.WorkingPalette[15] = c.fifteen;
    screen::ClearFrame(screen::VgaFrame(), 0);
    s_.model.PointCount = 1;
    s_.model.PointTable[1] = {10, 20, 30};
    StartPoint(s_, shell::FrontPane, 140, 120);  // (40, 79, −1)
    const platform::PixelFrame& f = screen::VgaFrame();
    EXPECT_EQ(f[(99 - 20 + 100) * 320 + 10 + 110], c.colour);  // point 1 in the front pane
    EXPECT_EQ(f[(99 - 79 + 100) * 320 + 40 + 110], c.colour);  // point 2 in the front pane
  }
}

TEST_F(PointEntry, NeverWritesPastTheTable) {
  s_.model.PointCount = model::kPointSlots - 1;  // 256: slot 256 is the last
  StartPoint(s_, shell::FrontPane, 140, 120);
  EXPECT_EQ(s_.model.PointCount, model::kPointSlots - 1);
  AppendPoint(s_.model, {1, 2, 3});
  EXPECT_EQ(s_.model.PointCount, model::kPointSlots - 1);
  s_.model.TriangleCount = model::kTriangleSlots;
  AppendTriangle(s_.model, {});
  EXPECT_EQ(s_.model.TriangleCount, model::kTriangleSlots);
}

TEST(ModelRoom, TwoHundredFiftyFiveOfEach) {
  model::Model m;
  m.PointCount = 247;
  m.TriangleCount = 243;
  EXPECT_TRUE(HasRoomFor(m, 8, 12));
  EXPECT_FALSE(HasRoomFor(m, 9, 12));
  EXPECT_FALSE(HasRoomFor(m, 8, 13));
}

}  // namespace
}  // namespace construct
