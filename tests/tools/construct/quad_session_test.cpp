// The quad tool in the real modeller: the rectangle in each of the three planes, and undo after
// each of the tools that add a figure.
#include <gtest/gtest.h>

#include "tests/support/model_bytes.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace constructtest {
namespace {

using namespace testsupport;

// The box model with the quad's corners in slots 4–7 and its triangles (C4, C1, C2) and
// (C3, C1, C2) in colour 40.
Bytes BoxWithQuad(const std::vector<std::array<int, 3>>& corners) {
  std::vector<std::array<int, 3>> points = kBoxPoints;
  points.insert(points.end(), corners.begin(), corners.end());
  return ModelBytes(points, {{1, 2, 3, 40}, {7, 4, 5, 40}, {6, 4, 5, 40}});
}

TEST(QuadSession, RectangleInEachPlane) {
  struct Case {
    const char* what;
    std::string presses;
    std::vector<std::array<int, 3>> corners;
  };
  const Case cases[] = {
      // P1 (10, 11, −9) at (120, 188), P2 (20, 21, −9) at (130, 178), P3 (30, −9, 32) in the
      // above pane at (140, 67).
      {"front",
       Left(120, 188) + Left(130, 178) + Left(140, 67),
       {{10, 11, 32}, {20, 21, 32}, {10, 21, 32}, {20, 11, 32}}},
      // P1 (10, −9, 12) at (120, 87), P2 (20, −9, 22) at (130, 77), P3 (−9, 31, 32) in the
      // right pane at (77, 168).
      {"above",
       Left(120, 87) + Left(130, 77) + Left(77, 168),
       {{10, 31, 12}, {20, 31, 22}, {10, 31, 22}, {20, 31, 12}}},
      // P1 (−9, 11, 12) at (97, 188), P2 (−9, 21, 22) at (87, 178) in the right pane, P3
      // (30, 31, −9) in the front pane at (140, 168).
      {"side",
       Left(97, 188) + Left(87, 178) + Left(140, 168),
       {{30, 11, 12}, {30, 21, 22}, {30, 11, 22}, {30, 21, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VekSession s =
        RunVek(kBoxModel, PageTool(1, 5) + c.presses + Left(kStrip40X, kStrip40Y) + QuitKey());
    EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
    EXPECT_EQ(s.saved, BoxWithQuad(c.corners));
  }
}

TEST(UndoSession, TakesBackEachFigureWholeAndPutsItBack) {
  struct Case {
    const char* what;
    std::string build;
  };
  const Case cases[] = {
      {"box", PageTool(1, 2) + Left(120, 188) + Right(120, 87) + Left(130, 178) + Right(130, 77) +
                  Left(kStrip40X, kStrip40Y)},
      {"circle", PageTool(1, 3) + Left(160, 149) + Left(170, 149) + Left(140, 59) + Type("6")},
      {"disc", PageTool(1, 6) + Left(160, 149) + Left(170, 149) + Left(140, 59) + Type("6") +
                   Left(kStrip40X, kStrip40Y)},
      {"quad", PageTool(1, 5) + Left(120, 188) + Left(130, 178) + Left(140, 67) +
                   Left(kStrip40X, kStrip40Y)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VekSession built = RunVek(kBoxModel, c.build + QuitKey());
    const VekSession undone = RunVek(kBoxModel, c.build + UndoTool() + QuitKey());
    const VekSession redone = RunVek(kBoxModel, c.build + UndoTool() + UndoTool() + QuitKey());
    EXPECT_EQ(undone.result.exit_code, 0) << undone.result.err;
    EXPECT_GT(built.saved.size(), kBoxModel.size());
    EXPECT_EQ(undone.saved, kBoxModel);
    // The second use puts the figure back as it was.
    EXPECT_EQ(redone.saved, built.saved);
  }
}

}  // namespace
}  // namespace constructtest
