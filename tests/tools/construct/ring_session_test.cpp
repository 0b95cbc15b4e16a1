// The circle and disc tools in the real modeller: three presses, the number of ring points as a
// key, the ring in the plane of the presses, the disc's fan; undo takes them back.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "tests/support/model_bytes.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace constructtest {
namespace {

using namespace testsupport;

struct RingCase {
  const char* what;
  std::string presses;  // P1, P2, P3 and the key
  // The centre and the ring, from slot 4 on; a coordinate that lands within floating-point
  // error of an integer may be either (`either` is the larger, `point` holds the smaller).
  std::vector<std::array<int, 3>> points;
  struct Loose {
    int point, axis;
  };
  std::vector<Loose> loose;
};

// Front: P1 (50, 50, −9) at screen (160, 149), P2 (60, 50, −9) at (170, 149), P3 (30, −9, 40)
// in the above pane at (140, 59); r = 10.
std::string FrontPresses() {
  return Left(160, 149) + Left(170, 149) + Left(140, 59);
}

const std::vector<std::array<int, 3>> kFrontSix = {{50, 50, 40}, {58, 55, 40}, {58, 45, 40},
                                                   {50, 40, 40}, {41, 45, 40}, {41, 55, 40},
                                                   {49, 60, 40}};

std::vector<RingCase> RingCases() {
  return {
      // Keys other than 3–9 are dropped, "2" among them: it does not quit.
      {"front, key 6", FrontPresses() + Type("a21") + Type("6"), kFrontSix, {{6, 0}}},
      // Above: P1 (50, −9, 50) at (160, 49), P2 (50, −9, 60) at (160, 39), P3 with y 33 from
      // the front pane at (150, 166).
      {"above, key 4",
       Left(160, 49) + Left(160, 39) + Left(150, 166) + Type("4"),
       {{50, 33, 50}, {60, 33, 50}, {50, 33, 40}, {40, 33, 49}, {49, 33, 60}},
       {{3, 2}, {4, 0}}},
      // Side: P1 (−9, 50, 50) at (59, 149) and P2 (−9, 53, 54) at (55, 146) in the right pane,
      // P3 with x 70 from the front pane at (180, 150); r = 5.
      {"side, key 3",
       Left(59, 149) + Left(55, 146) + Left(180, 150) + Type("3"),
       {{70, 50, 50}, {70, 54, 47}, {70, 45, 47}, {70, 49, 55}},
       {{3, 1}}},
  };
}

// Checks the saved model: the box's three points, then the ring's, then what follows.
void ExpectRing(const VekSession& s, const RingCase& c,
                const std::vector<std::array<int, 4>>& extra) {
  std::vector<std::array<int, 3>> points = kBoxPoints;
  points.insert(points.end(), c.points.begin(), c.points.end());
  std::vector<std::array<int, 4>> triangles = {{1, 2, 3, 40}};
  triangles.insert(triangles.end(), extra.begin(), extra.end());
  Bytes expected = ModelBytes(points, triangles);
  ASSERT_EQ(s.saved.size(), expected.size());
  for (const RingCase::Loose& l : c.loose) {
    const std::size_t at = static_cast<std::size_t>(1 + 3 * (3 + l.point) + l.axis);
    EXPECT_TRUE(s.saved[at] == expected[at] || s.saved[at] == expected[at] + 1) << at;
    expected[at] = s.saved[at];
  }
  EXPECT_EQ(s.saved, expected);
}

TEST(RingSession, CircleInEachPlane) {
  for (const RingCase& c : RingCases()) {
    SCOPED_TRACE(c.what);
    const VekSession s = RunVek(kBoxModel, PageTool(1, 3) + c.presses + QuitKey());
    EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
    ExpectRing(s, c, {});
    // The three presses beep once each; nothing else sounds.
    EXPECT_EQ(Count(s.log, "beep "), 3u);
  }
}

TEST(RingSession, DiscFillsTheRingWithAFan) {
  const RingCase c = RingCases()[0];
  const VekSession s =
      RunVek(kBoxModel, PageTool(1, 6) + c.presses + Left(kStrip40X, kStrip40Y) + QuitKey());
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  // Centre in slot 4, ring in 5–10.
  ExpectRing(
      s, c,
      {{4, 5, 6, 40}, {4, 6, 7, 40}, {4, 7, 8, 40}, {4, 8, 9, 40}, {4, 9, 10, 40}, {4, 10, 5, 40}});
}

}  // namespace
}  // namespace constructtest
