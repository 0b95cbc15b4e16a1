// The box tool in the real modeller: two corners entered as points, a colour picked on the
// palette strip, the six other corners and twelve triangles in their order; undo takes it back.
#include <gtest/gtest.h>

#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace constructtest {
namespace {

using namespace testsupport;

// A = (10, 11, 12): front press at x 120 (x 10), y 188 (y 11), above press at x 120, y 87
// (z 12). B = (20, 21, 22) the same way.
std::string BoxPresses() {
  return Left(120, 188) + Right(120, 87) + Left(130, 178) + Right(130, 77);
}

TEST(BoxToolSession, CornersTrianglesAndColourInTheirOrder) {
  const std::string script = PageTool(1, 2) + Wait(50) + Shot("before.png") + BoxPresses() +
                             Move(2, 80) + Wait(100) + Shot("picking.png") +
                             Left(kStrip40X, kStrip40Y) + Wait(50) + Shot("after.png") + QuitKey();
  const VekSession s = RunVek(kBoxModel, script);
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  // a = 3: A and B in slots 4 and 5, corners 3–8 in slots 6–11; triangle k's corners are
  // 3 + the box corners, after the model's own triangle.
  const Bytes expected = ModelBytes({{0, 0, 0},
                                     {99, 99, 99},
                                     {10, 20, 30},
                                     {10, 11, 12},
                                     {20, 21, 22},
                                     {10, 21, 12},
                                     {10, 21, 22},
                                     {20, 11, 12},
                                     {20, 11, 22},
                                     {20, 21, 12},
                                     {10, 11, 22}},
                                    {{1, 2, 3, 40},
                                     {4, 11, 6, 40},
                                     {11, 6, 7, 40},
                                     {8, 9, 10, 40},
                                     {9, 10, 5, 40},
                                     {4, 6, 10, 40},
                                     {4, 8, 10, 40},
                                     {4, 11, 8, 40},
                                     {11, 8, 9, 40},
                                     {6, 7, 10, 40},
                                     {7, 10, 5, 40},
                                     {7, 11, 9, 40},
                                     {7, 9, 5, 40}});
  EXPECT_EQ(s.saved, expected);

  // While the colour is picked the screen shows the mode's standard colours: index 40 is full
  // red and the top eight entries are black, the white role (254) among them. Afterwards the
  // palette is as before the tool.
  testsupport::Png before, picking, after;
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "before.png", before));
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "picking.png", picking));
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "after.png", after));
  ASSERT_EQ(picking.palette.size(), 256u);
  const png_color white = before.palette[254];
  EXPECT_GT(white.red, 0);
  EXPECT_EQ(picking.palette[40].red, white.red);
  EXPECT_EQ(picking.palette[40].green, 0);
  EXPECT_EQ(picking.palette[40].blue, 0);
  for (int i = 248; i < 256; ++i) {
    EXPECT_EQ(picking.palette[static_cast<std::size_t>(i)].red, 0) << i;
    EXPECT_EQ(picking.palette[static_cast<std::size_t>(i)].green, 0) << i;
    EXPECT_EQ(picking.palette[static_cast<std::size_t>(i)].blue, 0) << i;
  }
  testsupport::ExpectSamePalette(after, before);
}

TEST(BoxToolSession, WorksOnAnEmptyModelAsThePointToolDoes) {
  const VekSession s =
      RunVek({0, 0}, PageTool(1, 2) + BoxPresses() + Left(kStrip40X, kStrip40Y) + QuitKey());
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  ASSERT_GE(s.saved.size(), 1u + 8 * 3 + 1);
  EXPECT_EQ(s.saved[0], 8);
  EXPECT_EQ(Bytes(s.saved.begin() + 1, s.saved.begin() + 7), (Bytes{10, 11, 12, 20, 21, 22}));
  EXPECT_EQ(s.saved[25], 12);
  // Triangle 1 is box corners 1, 8, 3 = points 1, 8, 3.
  EXPECT_EQ(Bytes(s.saved.begin() + 26, s.saved.begin() + 30), (Bytes{1, 8, 3, 40}));
}

TEST(BoxToolSession, StartedPointIsCompletedFirstThenBothCornersAreEntered) {
  // A point started with the point tool before the box tool is chosen: the box's first right
  // press completes it (slot 4, (45, 79, 69)), and the box is built from slots 5 and 6, both
  // entered in full. No corner comes from a slot that no press gave.
  const std::string script = PageTool(1, 1) + Left(150, 120) + Tool(2) + Right(160, 30) +
                             BoxPresses() + Left(kStrip40X, kStrip40Y) + QuitKey();
  const VekSession s = RunVek(kBoxModel, script);
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  const Bytes expected = ModelBytes({{0, 0, 0},
                                     {99, 99, 99},
                                     {10, 20, 30},
                                     {45, 79, 69},
                                     {10, 11, 12},
                                     {20, 21, 22},
                                     {10, 21, 12},
                                     {10, 21, 22},
                                     {20, 11, 12},
                                     {20, 11, 22},
                                     {20, 21, 12},
                                     {10, 11, 22}},
                                    {{1, 2, 3, 40},
                                     {5, 12, 7, 40},
                                     {12, 7, 8, 40},
                                     {9, 10, 11, 40},
                                     {10, 11, 6, 40},
                                     {5, 7, 11, 40},
                                     {5, 9, 11, 40},
                                     {5, 12, 9, 40},
                                     {12, 9, 10, 40},
                                     {7, 8, 11, 40},
                                     {8, 11, 6, 40},
                                     {8, 12, 10, 40},
                                     {8, 10, 6, 40}});
  EXPECT_EQ(s.saved, expected);
}

TEST(BoxToolSession, RefusedWhileNoPressCanBeTakenUntilUndoClearsTheWay) {
  // A right press in the starting pane leaves point 4 incomplete and the right step spent: no
  // left or right press could ever be taken. The box and the circle refuse at once with the low
  // tone instead of waiting for ever; the undo tool takes the point back, and the box then works.
  const std::string dead_end = PageTool(1, 1) + Left(150, 120) + Right(160, 130);
  struct Case {
    const char* what;
    std::string tool;
  };
  for (const Case& c : {Case{"box", Tool(2)}, Case{"circle", Tool(3)}}) {
    SCOPED_TRACE(c.what);
    const std::string script = dead_end + c.tool + Left(150, 120) + Right(160, 30) + UndoTool() +
                               PageTool(1, 2) + BoxPresses() + Left(kStrip40X, kStrip40Y) +
                               QuitKey();
    const VekSession s = RunVek(kBoxModel, script);
    EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
    EXPECT_EQ(Count(s.log, "beep 200 250\n"), 1u);
    ASSERT_GE(s.saved.size(), 1u + 11 * 3);
    EXPECT_EQ(s.saved[0], 11);
    EXPECT_EQ(Bytes(s.saved.begin() + 10, s.saved.begin() + 16), (Bytes{10, 11, 12, 20, 21, 22}));
  }
}

}  // namespace
}  // namespace constructtest
