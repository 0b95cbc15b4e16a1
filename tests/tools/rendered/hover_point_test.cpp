// The point under the cursor in the small rendering: found through the pick map only for cursor
// cells 0–99, marked red in the four panes, the indicator lit once and darkened when the cursor
// leaves, and every point replotted white then.
#include <gtest/gtest.h>

#include <memory>

#include "render/pick_tables.h"
#include "screen/screen.h"
#include "tools/rendered/view_control.h"

namespace {

constexpr std::uint8_t kBackground = 77;
constexpr std::uint8_t kRed = 253, kWhite = 254, kBlack = 255;

class HoverPoint : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_->fill(kBackground);
    model_.PointTable[1] = {20, 30, 40};
    model_.PointTable[2] = {70, 30, 40};
    model_.PointCount = 2;
    map_[48][61] = 1;
    map_[78][61] = 2;
  }
  int Hover(int x, int y) {
    return rendered::HoverPoint(map_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                model_, roles_, rendered::kEdgeHoverIndicator, lit_, *frame_);
  }
  std::uint8_t At(int x, int y) const { return (*frame_)[static_cast<std::size_t>(y * 320 + x)]; }
  // The filled rectangle (3,135)–(6,137) covers columns 3–5, rows 135–137.
  void ExpectIndicator(std::uint8_t colour) const {
    for (int y = 135; y <= 137; ++y) {
      for (int x = 3; x <= 5; ++x) EXPECT_EQ(At(x, y), colour) << x << ", " << y;
      EXPECT_EQ(At(6, y), kBackground);
    }
  }

  std::unique_ptr<platform::PixelFrame> frame_ = std::make_unique<platform::PixelFrame>();
  model::Model model_;
  model::ColourRoles roles_;  // 255, 254, 252, 253
  render::PickMap map_ = render::BlankPickMap();
  bool lit_ = false;
};

// The pane pixels of point 1 (20, 30, 40): front (x + 110, |y − 99| + 100), right
// (|z − 99| + 10, |y − 99| + 100), above (x + 110, |z − 99|), left (z + 210, |y − 99| + 100).
constexpr int kPoint1Panes[4][2] = {{130, 169}, {69, 169}, {130, 59}, {250, 169}};
// Point 2 (70, 30, 40).
constexpr int kPoint2Panes[4][2] = {{180, 169}, {69, 169}, {180, 59}, {250, 169}};

TEST_F(HoverPoint, APointUnderTheCursorLightsTheIndicatorAndTurnsRedInThePanes) {
  EXPECT_EQ(Hover(48, 61), 1);
  EXPECT_TRUE(lit_);
  ExpectIndicator(kRed);
  for (const auto& p : kPoint1Panes) EXPECT_EQ(At(p[0], p[1]), kRed) << p[0] << ", " << p[1];
  EXPECT_EQ(At(180, 169), kWhite);  // point 2 is white, as every point not hovered
}

TEST_F(HoverPoint, ALitIndicatorIsNotFilledAgain) {
  lit_ = true;
  EXPECT_EQ(Hover(48, 61), 1);
  ExpectIndicator(kBackground);
}

TEST_F(HoverPoint, NoPointDarkensTheIndicatorAndReplotsEveryPointWhite) {
  Hover(48, 61);
  EXPECT_EQ(Hover(49, 61), -1);
  EXPECT_FALSE(lit_);
  ExpectIndicator(kBlack);
  for (const auto& p : kPoint1Panes) EXPECT_EQ(At(p[0], p[1]), kWhite);
  for (const auto& p : kPoint2Panes) EXPECT_EQ(At(p[0], p[1]), kWhite);
}

// No red marks pile up when the pointer jumps from point to point: only the hovered one is red.
TEST_F(HoverPoint, GoingStraightFromOnePointToAnotherMarksOnlyTheSecond) {
  Hover(48, 61);
  EXPECT_EQ(Hover(78, 61), 2);
  EXPECT_EQ(At(130, 169), kWhite);  // point 1, front
  EXPECT_EQ(At(180, 169), kRed);    // point 2, front
  Hover(0, 0);
  EXPECT_EQ(At(130, 169), kWhite);
  EXPECT_EQ(At(180, 169), kWhite);
}

TEST_F(HoverPoint, OnlyCursorCellsZeroTo99AreLookedUp) {
  map_[99][99] = 2;
  map_[0][0] = 1;
  EXPECT_EQ(Hover(99, 99), 2);
  EXPECT_EQ(Hover(0, 0), 1);
  // Cursor x below 0 is screen x below 10; x 100 is screen x 110, where the small rendering
  // still draws but the map has no cell.
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{-1, 0}, Case{-10, 99}, Case{100, 99}, Case{99, 100}, Case{0, -1},
                        Case{309, 50}, Case{50, 199}}) {
    EXPECT_EQ(Hover(c.x, c.y), -1) << c.x << ", " << c.y;
  }
}

TEST_F(HoverPoint, MarksOfFarOutPointsStayOnTheScreen) {
  model_.PointTable[1] = {-32768, 32767, -1};
  EXPECT_EQ(Hover(48, 61), 1);  // nothing is written off the frame
  EXPECT_EQ(At(98, 0), kBackground);
}

}  // namespace
