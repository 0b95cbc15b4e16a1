// The move-point tool in the real modeller: a point picked on the small rendering gets the
// position entered with a left press in one pane and a right press in another, the count stays,
// and the triangles using the point follow it. The placement starts as after a completed entry,
// so a right press before the left one does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"
#include "tests/tools/rendered/five_points.h"

namespace renderedtest {
namespace {

using namespace testsupport;

// A left press in the front pane at screen (150, 120) gives x = 140 − 100 = 40 and
// y = |120 − 199| = 79; a right press in the above pane at (160, 30) gives x = 50, averaged to
// 45, and z = |30 − 99| = 69.
const std::string kPlacement = Left(150, 120) + Right(160, 30);
const std::array<int, 3> kPlaced = {45, 79, 69};

TEST(MovePointSession, ThePickedPointTakesTheEnteredPosition) {
  for (int p : {4, 5, 1}) {  // used by both triangles, the last point, the first
    // The quit tool is a tool cell of page 3: choosing it ends the pick step and the placement
    // step's single pass.
    const VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                                Page(3) + Tool(1) + ClickPoint(p) + kPlacement + Tool(6));
    ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
    std::vector<std::array<int, 3>> moved = kPoints;
    moved[static_cast<std::size_t>(p - 1)] = kPlaced;
    EXPECT_EQ(s.saved, ModelBytes(moved, kTwoTriangles)) << "point " << p;
    EXPECT_EQ(s.beeps, (std::vector<std::string>{"beep 550 100", "beep 550 250", "beep 550 250",
                                                 "beep 550 250"}))
        << "point " << p;
  }
}

TEST(MovePointSession, EachMoveTakesItsOwnEnteredPosition) {
  // The second move enters its position into the slot the first one used: it must not average
  // with the first position's third coordinate. Front (150, 120): x 40, y 79; above (170, 50):
  // x 60, averaged to 50, and z = |50 − 99| = 49.
  const VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                              Page(3) + Tool(1) + ClickPoint(4) + kPlacement + ClickPoint(1) +
                                  Left(150, 120) + Right(170, 50) + Tool(6));
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  std::vector<std::array<int, 3>> moved = kPoints;
  moved[3] = kPlaced;
  moved[0] = {50, 79, 49};
  EXPECT_EQ(s.saved, ModelBytes(moved, kTwoTriangles)) << s.log;
}

TEST(MovePointSession, ARightPressBeforeTheLeftOneDoesNothing) {
  // Right after start-up no entry was ever completed; the placement still wants a left press
  // first, so the model's last point is not completed and copied over the picked one.
  const VekSession s =
      RunVek(ModelBytes(kPoints, kTwoTriangles),
             Page(3) + Tool(1) + ClickPoint(4) + Right(250, 150) + kPlacement + Tool(6));
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  std::vector<std::array<int, 3>> moved = kPoints;
  moved[3] = kPlaced;
  EXPECT_EQ(s.saved, ModelBytes(moved, kTwoTriangles));
  EXPECT_EQ(s.beeps.size(), 4u) << s.log;
}

TEST(MovePointSession, AnotherToolCellDuringThePickMovesNothing) {
  const VekSession s =
      RunVek(ModelBytes(kPoints, kTwoTriangles), Page(3) + Tool(1) + Move(60, 80) + Tool(6));
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kTwoTriangles));
  EXPECT_TRUE(s.beeps.empty()) << s.log;
}

// The next point entered after a move starts from an unset slot: its right press is taken and
// gives the third coordinate. Front (150, 150): x 40, y 49; left side (260, 150): z 50.
TEST(MovePointSession, TheNextPointAfterAMoveTakesItsOwnPresses) {
  const VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                              Page(3) + Tool(1) + ClickPoint(4) + kPlacement + Page(1) + Tool(1) +
                                  Left(150, 150) + Right(260, 150) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  std::vector<std::array<int, 3>> points = kPoints;
  points[3] = kPlaced;
  points.push_back({40, 49, 50});
  EXPECT_EQ(s.saved, ModelBytes(points, kTwoTriangles)) << s.log;
}

// The panel as a shot shows it: screen x 210–309, y 0–99.
std::vector<std::uint8_t> PanelOf(const std::filesystem::path& shot) {
  testsupport::Png png;
  EXPECT_TRUE(testsupport::ReadPng(shot, png)) << shot;
  std::vector<std::uint8_t> panel;
  if (png.width != 320 || png.height != 200) return panel;
  for (int y = 0; y < 100; ++y) {
    for (int x = 210; x < 310; ++x)
      panel.push_back(png.pixels[static_cast<std::size_t>(y * 320 + x)]);
  }
  return panel;
}

// A panel press during the pick acts at once, as anywhere else, and without a picked point no
// placement follows: presses in the panes afterwards enter nothing.
TEST(MovePointSession, APanelPressDuringThePickActsAtOnce) {
  const std::string panes = Left(150, 120) + Right(160, 30);
  // The page-3 button again leaves the tool in its pick step: the next pick moves the point.
  VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                        Page(3) + Tool(1) + Page(3) + panes + ClickPoint(4) + kPlacement + Tool(6));
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  std::vector<std::array<int, 3>> moved = kPoints;
  moved[3] = kPlaced;
  EXPECT_EQ(s.saved, ModelBytes(moved, kTwoTriangles)) << s.log;
  EXPECT_EQ(s.beeps.size(), 4u) << s.log;

  // Page 1 at once: its point tool takes the two presses and makes a new point.
  s = RunVek(ModelBytes(kPoints, kTwoTriangles),
             Page(3) + Tool(1) + Page(1) + Tool(1) + panes + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  std::vector<std::array<int, 3>> added = kPoints;
  added.push_back(kPlaced);
  EXPECT_EQ(s.saved, ModelBytes(added, kTwoTriangles)) << s.log;

  // The save cell saves at once (one return to the graphics mode more than a plain quit), and the
  // panes take nothing after.
  const std::size_t plain =
      Count(RunVek(ModelBytes(kPoints, kTwoTriangles), QuitFromPanel()).log, "mode 13h");
  s = RunVek(ModelBytes(kPoints, kTwoTriangles), Page(3) + Tool(1) + Tool(5) + panes + Tool(6));
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(Count(s.log, "mode 13h"), plain + 1) << s.log;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kTwoTriangles));
  EXPECT_TRUE(s.beeps.empty()) << s.log;
}

// The viewer chosen during the pick opens with its own cell lit, as when chosen straight away.
TEST(MovePointSession, TheViewerChosenDuringThePickShowsItsCellLit) {
  const VekSession straight = RunVek(ModelBytes(kPoints, kTwoTriangles),
                                     Page(3) + Tool(3) + Wait(200) + Shot("v.png") + Tool(6));
  const VekSession from_move =
      RunVek(ModelBytes(kPoints, kTwoTriangles),
             Page(3) + Tool(1) + Tool(3) + Wait(200) + Shot("v.png") + Tool(6));
  ASSERT_EQ(straight.result.exit_code, 0) << straight.result.err;
  ASSERT_EQ(from_move.result.exit_code, 0) << from_move.result.err;
  const std::vector<std::uint8_t> panel = PanelOf(straight.dir / "v.png");
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(PanelOf(from_move.dir / "v.png"), panel);
}

// A panel press during the placement gives the move up: the point stays, the entered one is
// dropped, and the press acts (here the quit tool).
TEST(MovePointSession, APanelPressDuringThePlacementGivesTheMoveUp) {
  const VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                              Page(3) + Tool(1) + ClickPoint(4) + Left(150, 120) + Tool(6));
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kTwoTriangles));
  EXPECT_EQ(s.beeps, (std::vector<std::string>{"beep 550 100", "beep 550 250"})) << s.log;
}

}  // namespace
}  // namespace renderedtest
