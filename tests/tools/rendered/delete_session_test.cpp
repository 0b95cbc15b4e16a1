// The delete-point and delete-triangle tools in the real modeller: an unused point deleted with
// the later points and the corners renumbered, a used one refused with the long high tone; a
// triangle deleted by clicking its colour on the large rendering, the background giving a tone,
// and key "2" starting the tool afresh.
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

TEST(DeletePointSession, AnUnusedPointGoesAndAUsedOneIsRefused) {
  // Point 3 is in no triangle; after it goes, point 4 is point 3 and is in both.
  const VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                              Page(2) + Tool(1) + ClickPoint(3) + ClickPoint(4) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes({{20, 30, 40}, {70, 30, 40}, {45, 60, 10}, {30, 70, 60}},
                                {{1, 2, 3, 40}, {2, 3, 4, 41}}));
  ASSERT_GE(s.beeps.size(), 2u) << s.log;
  EXPECT_EQ(s.beeps[0], "beep 200 500");
  EXPECT_EQ(s.beeps[1], "beep 2000 2000");
  // One click, one refusal: the held button is not taken again.
  EXPECT_EQ(s.beeps.size(), 2u) << s.log;
}

TEST(DeletePointSession, WithoutTrianglesTheLastPointGoesAndNothingMoves) {
  const VekSession s =
      RunVek(ModelBytes(kPoints, {}), Page(2) + Tool(1) + ClickPoint(5) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes({kPoints.begin(), kPoints.begin() + 4}, {}));
  EXPECT_EQ(s.beeps, (std::vector<std::string>{"beep 200 500"}));
}

// In the large view at the start angles and zoom 1 a point is drawn at (0.6·X + 100,
// 0.6·Y + 100). Triangle 1 (points 1, 2, 4) has the corners (82.6, 111.4), (112.6, 111.4) and
// (97.6, 93.4), so (97, 105) lies well inside it and outside triangle 2 (points 2, 4, 5, corner
// (88.6, 87.4)). Their keys are −(10 + 10 + 40) / 3 = −20 and −(10 + 40 − 10) / 3 = −13.3:
// triangle 2 is drawn first, in index 1, and triangle 1 in index 2.
constexpr int kInTriangle1X = 97, kInTriangle1Y = 105;

TEST(DeleteTriangleSession, TheClickedTriangleGoesAndTheBackgroundGivesATone) {
  const VekSession s = RunVek(
      ModelBytes(kPoints, kTwoTriangles),
      Page(2) + Tool(2) + Left(30, 180) + Left(kInTriangle1X, kInTriangle1Y) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, {{2, 4, 5, 41}}));
  ASSERT_FALSE(s.beeps.empty());
  // The background click sounds the tone once; the held button over the picture drawn afresh
  // without the triangle is not taken again.
  EXPECT_EQ(s.beeps, (std::vector<std::string>{"beep 1000 250"})) << s.log;
}

TEST(DeleteTriangleSession, EveryClickOnTheBackgroundGivesTheToneAndDeletesNothing) {
  const VekSession s =
      RunVek(ModelBytes(kPoints, kTwoTriangles),
             Page(2) + Tool(2) + Left(30, 180) + Left(150, 20) + Left(205, 150) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kTwoTriangles));
  EXPECT_GE(Count(s.beeps, "beep 1000 250"), 3u);
  EXPECT_EQ(Count(s.beeps, "beep 1000 250"), s.beeps.size());
}

// The square the large view covers, x 0–198.
std::vector<std::uint8_t> Square(const testsupport::Png& png) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 199; ++x) out.push_back(png.pixels[static_cast<std::size_t>(y * 320 + x)]);
  }
  return out;
}

TEST(DeleteTriangleSession, KeyTwoStartsTheToolAgainWithTheSpinStopped) {
  const VekSession s = RunVek(ModelBytes(kPoints, kTwoTriangles),
                              Page(2) + Tool(2) + Move(290, 150) + Type("4") + Shot("spin1.png") +
                                  Wait(100) + Shot("spin2.png") + Type("2") + Shot("still1.png") +
                                  Wait(100) + Shot("still2.png") + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kTwoTriangles));
  testsupport::Png spin1, spin2, still1, still2;
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "spin1.png", spin1));
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "spin2.png", spin2));
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "still1.png", still1));
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "still2.png", still2));
  EXPECT_NE(Square(spin1), Square(spin2));
  EXPECT_EQ(Square(still1), Square(still2));
}

}  // namespace
}  // namespace renderedtest
