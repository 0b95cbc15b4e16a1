// Presses that cannot give a coordinate are passed over, so no saved point holds a value that no
// press gave: the three-press tools after two side-pane presses and a press in the other side
// pane, and a point entered in a slot that undo took a strip point back from.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace constructtest {
namespace {

using namespace testsupport;

// The box model's points and triangle followed by these.
Bytes BoxAnd(const std::vector<std::array<int, 3>>& points,
             const std::vector<std::array<int, 4>>& triangles) {
  std::vector<std::array<int, 3>> all = kBoxPoints;
  all.insert(all.end(), points.begin(), points.end());
  std::vector<std::array<int, 4>> tris = {{1, 2, 3, 40}};
  tris.insert(tris.end(), triangles.begin(), triangles.end());
  return ModelBytes(all, tris);
}

// The side figures: P1 and P2 in the right pane, then a press in the left pane (which shows no
// x either, and is passed over) and the depth from the front pane.
//   ring: P1 (−9, 50, 50) at (59, 149), P2 (−9, 53, 54) at (55, 146), x 70 at (180, 150);
//   rectangle: P1 (−9, 11, 12) at (97, 188), P2 (−9, 21, 22) at (87, 178), x 30 at (140, 168).
const std::string kLeftPanePress = Left(250, 150);

TEST(UnsetCoordinateSession, NoFigureOrPointTakesAValueNoPressGave) {
  // Key 3: the ring of radius 5; the point at 360° lies at y 49 or 50 by floating-point error,
  // which this table avoids by checking every other byte exactly and that one loosely.
  const std::string ring = Left(59, 149) + Left(55, 146) + kLeftPanePress + Left(180, 150);
  const std::vector<std::array<int, 3>> ring_points = {
      {70, 50, 50}, {70, 54, 47}, {70, 45, 47}, {70, 49, 55}};
  struct Case {
    const char* what;
    std::string script;
    Bytes expected;
    int loose_at = -1;  // a byte that may be one more than expected
    std::size_t beeps;
  };
  const std::vector<Case> cases = {
      {"ring", PageTool(1, 3) + ring + Type("3"), BoxAnd(ring_points, {}), 1 + 3 * 6 + 1, 3},
      {"disc", PageTool(1, 6) + ring + Type("3") + Left(kStrip40X, kStrip40Y),
       BoxAnd(ring_points, {{4, 5, 6, 40}, {4, 6, 7, 40}, {4, 7, 5, 40}}), 1 + 3 * 6 + 1, 3},
      {"rectangle",
       PageTool(1, 5) + Left(97, 188) + Left(87, 178) + kLeftPanePress + Left(140, 168) +
           Left(kStrip40X, kStrip40Y),
       BoxAnd({{30, 11, 12}, {30, 21, 22}, {30, 11, 22}, {30, 21, 12}},
              {{7, 4, 5, 40}, {6, 4, 5, 40}}),
       -1, 3},
      // A point started over the left edge strip (screen x 5, the right pane's formulas: z 104)
      // and completed in the front pane is (40, 64, 104); undo takes it back, out of the panes'
      // range by −100, which leaves its slot z 4. The next point, front then above, is (45, 79,
      // 69): its z comes from the right press, not from the slot.
      {"a point after undo of a strip point",
       PageTool(1, 1) + Left(5, 150) + Right(150, 120) + UndoTool() + PageTool(1, 1) +
           Left(150, 120) + Right(160, 30),
       BoxAnd({{45, 79, 69}}, {}), -1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VekSession s = RunVek(kBoxModel, c.script + QuitKey());
    ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
    Bytes expected = c.expected;
    ASSERT_EQ(s.saved.size(), expected.size());
    if (c.loose_at >= 0) {
      const auto at = static_cast<std::size_t>(c.loose_at);
      EXPECT_TRUE(s.saved[at] == expected[at] || s.saved[at] == expected[at] + 1) << at;
      expected[at] = s.saved[at];
    }
    EXPECT_EQ(s.saved, expected);
    // A start beeps once and a completion twice; the passed-over press makes no sound.
    EXPECT_EQ(Count(s.log, "beep 550"), c.beeps) << s.log;
  }
}

}  // namespace
}  // namespace constructtest
