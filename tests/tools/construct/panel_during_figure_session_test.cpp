// A panel press while a construction tool waits for its presses or its digit acts at once: the
// figure is given up and the tool chosen runs, instead of the press waiting for the figure's end.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace constructtest {
namespace {

using namespace testsupport;

// The point the point tool enters: front (150, 120) gives x 40, y 79; above (160, 30) x 50,
// averaged to 45, and z 69.
const std::string kPointEntry = PageTool(1, 1) + Left(150, 120) + Right(160, 30);

TEST(PanelDuringFigureSession, AnotherToolChosenMidFigureRunsAtOnce) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::array<int, 3>> added;
  };
  const std::vector<Case> cases = {
      // One of the ring's three presses made (the front pane's centre), then the point tool.
      {"ring after its first press", PageTool(1, 3) + Left(160, 149) + kPointEntry, {{45, 79, 69}}},
      // All three presses made; the digit is not typed. The "6" typed after the point tool has
      // chosen is no ring's size.
      {"ring waiting for its digit",
       PageTool(1, 3) + Left(160, 149) + Left(170, 149) + Left(140, 59) + kPointEntry + Type("6"),
       {{45, 79, 69}}},
      // The box's first corner, A = (10, 11, 12), entered in full: it stays as a point.
      {"box after its first corner",
       PageTool(1, 2) + Left(120, 188) + Right(120, 87) + kPointEntry,
       {{10, 11, 12}, {45, 79, 69}}},
      // The rectangle's two corners made, then the point tool.
      {"rectangle before its depth",
       PageTool(1, 5) + Left(120, 188) + Left(130, 178) + kPointEntry,
       {{45, 79, 69}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VekSession s = RunVek(kBoxModel, c.script + QuitKey());
    ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
    std::vector<std::array<int, 3>> points = kBoxPoints;
    points.insert(points.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(s.saved, ModelBytes(points, {{1, 2, 3, 40}}));
  }
}

}  // namespace
}  // namespace constructtest
