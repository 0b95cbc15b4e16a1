// The add-triangle tool in the real modeller: three points picked on the small rendering (a
// click each, or one stroke with the button held), the colour step, the triangle merged
// into the model; a right press cancelling, and the full model refusing.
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

const std::string kPick = "beep 550 100";
const std::string kColourStep = "beep 200 250";

// The colour step waits for the button that picked the third corner to come up, then takes the
// index under the next left press: here the left palette strip's rows of index 40, which the
// step shows in the default palette; the index is stored as it is.
const std::string kPickColour40 = Left(kStrip40X, kStrip40Y);
constexpr int kRed40 = 40;
// Any pixel may be chosen: the last swatch of the left column (rows 196–199) is index 15.
const std::string kPickSwatch15 = Left(4, 198);

// With the button held, each point the cursor is moved onto (other than the one picked just
// before) is the next corner, so one stroke makes the triangle. The colour then takes a fresh
// press: the stroke still held over a point does not choose that point's white.
TEST(AddTriangleSession, AStrokeWithTheButtonHeldPicksEachPointItCrosses) {
  const std::string down = "wait 50\ndown left\nwait 100\n";
  const std::string held = "wait 100\n";
  const std::string up = "wait 100\nup left\nwait 100\n";
  struct Case {
    std::string name;
    std::string stroke;
    std::array<int, 4> added;
  };
  const std::vector<Case> cases = {
      {"three points", AtPoint(1) + down + AtPoint(2) + held + AtPoint(3) + up, {1, 2, 3, kRed40}},
      // Leaving a point and coming back picks it once; only consecutive corners must differ.
      {"the same point twice, then two others",
       AtPoint(1) + down + Move(20, 20) + held + AtPoint(1) + held + AtPoint(2) + held +
           AtPoint(3) + up,
       {1, 2, 3, kRed40}},
      {"back to the first",
       AtPoint(4) + down + AtPoint(5) + held + AtPoint(4) + up,
       {4, 5, 4, kRed40}},
      // After the third corner the stroke picks nothing more, and the release is not the colour.
      {"on over a fourth point",
       AtPoint(1) + down + AtPoint(2) + held + AtPoint(3) + held + AtPoint(4) + "wait 300\n" + up,
       {1, 2, 3, kRed40}},
  };
  for (const Case& c : cases) {
    const VekSession s = RunVek(ModelBytes(kPoints, kOneTriangle),
                                Page(1) + Shot("before.png") + Tool(4) + c.stroke + kPickColour40 +
                                    Page(3) + Shot("after.png") + Tool(6));
    ASSERT_EQ(s.result.exit_code, 0) << c.name << s.result.err;
    EXPECT_EQ(s.saved, ModelBytes(kPoints, {{1, 2, 4, 40}, c.added})) << c.name;
    EXPECT_EQ(s.beeps, (std::vector<std::string>{kPick, kPick, kPick, kColourStep}))
        << c.name << s.log;
    // After the tool the working palette is back: the renderer's shades are gone.
    testsupport::Png before, after;
    ASSERT_TRUE(testsupport::ReadPng(s.dir / "before.png", before));
    ASSERT_TRUE(testsupport::ReadPng(s.dir / "after.png", after));
    testsupport::ExpectSamePalette(before, after);
  }
}

TEST(AddTriangleSession, OneClickPerCorner) {
  struct Case {
    std::string name;
    std::string clicks;
    std::array<int, 4> added;
  };
  const std::vector<Case> cases = {
      {"three points",
       ClickPoint(1) + ClickPoint(2) + ClickPoint(3) + kPickColour40,
       {1, 2, 3, kRed40}},
      {"a swatch as colour",
       ClickPoint(1) + ClickPoint(2) + ClickPoint(3) + kPickSwatch15,
       {1, 2, 3, 15}},
      // Only consecutive corners must differ.
      {"first corner again",
       ClickPoint(1) + ClickPoint(2) + ClickPoint(1) + kPickColour40,
       {1, 2, 1, kRed40}},
      // A press on the point picked just before picks nothing.
      {"same point twice",
       ClickPoint(5) + ClickPoint(5) + ClickPoint(2) + ClickPoint(4) + kPickColour40,
       {5, 2, 4, kRed40}},
      // A right press in the third corner step has no effect.
      {"right press in the third step",
       ClickPoint(3) + ClickPoint(4) + Right(30, 80) + ClickPoint(5) + kPickColour40,
       {3, 4, 5, kRed40}},
  };
  for (const Case& c : cases) {
    const VekSession s =
        RunVek(ModelBytes(kPoints, kOneTriangle), Page(1) + Tool(4) + c.clicks + QuitFromPanel());
    ASSERT_EQ(s.result.exit_code, 0) << c.name << s.result.err;
    EXPECT_EQ(s.saved, ModelBytes(kPoints, {{1, 2, 4, 40}, c.added})) << c.name;
    EXPECT_EQ(Count(s.beeps, kColourStep), 1u) << c.name;
  }
}

TEST(AddTriangleSession, ARightPressEndsTheToolAtTheNextPickWithoutATriangle) {
  const VekSession s =
      RunVek(ModelBytes(kPoints, kOneTriangle),
             Page(1) + Tool(4) + ClickPoint(1) + Right(30, 80) + ClickPoint(2) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kOneTriangle));
  ASSERT_GE(s.beeps.size(), 2u);
  EXPECT_EQ(s.beeps[0], kPick);
  EXPECT_EQ(s.beeps[1], kPick);
  EXPECT_EQ(Count(s.beeps, kColourStep), 0u) << s.log;
}

TEST(AddTriangleSession, AnotherPanelCellEndsTheToolWithoutATriangle) {
  const VekSession s = RunVek(ModelBytes(kPoints, kOneTriangle),
                              Page(1) + Tool(4) + ClickPoint(1) + ClickPoint(2) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, kOneTriangle));
  EXPECT_EQ(s.beeps, (std::vector<std::string>{kPick, kPick}));
}

TEST(AddTriangleSession, AModelOf255TrianglesRefusesTheNextWithTheLowTone) {
  const std::vector<std::array<int, 4>> full(255, {1, 2, 4, 40});
  const VekSession s =
      RunVek(ModelBytes(kPoints, full),
             Page(1) + Tool(4) + ClickPoint(1) + ClickPoint(2) + ClickPoint(3) + QuitFromPanel());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, ModelBytes(kPoints, full));
  ASSERT_GE(s.beeps.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(s.beeps.begin(), s.beeps.begin() + 4),
            (std::vector<std::string>{kPick, kPick, kPick, "beep 200 250"}));
}

}  // namespace
}  // namespace renderedtest
