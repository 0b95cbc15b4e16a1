// FillSpan: x_left … x_right − 1 of one row, clipped to the frame.
#include <gtest/gtest.h>

#include <ostream>

#include "screen/screen.h"
#include "tests/screen/frame_helpers.h"

namespace {

using screen_test::BlankFrame;
using screen_test::Drawn;
using screen_test::FromRuns;
using screen_test::PixelSet;

// x_right is exclusive, while the runs that build expected include both ends, so 10 to 13 is
// written as the run 10 to 12.
struct SpanCase {
  int x_left, x_right, y;
  PixelSet expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SpanCase's namespace for
// failures to show the span.
void PrintTo(const SpanCase& c, std::ostream* os) {
  *os << c.x_left << ".." << c.x_right << " of row " << c.y;
}

class FillSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(FillSpanTest, FillsExactlyThesePixels) {
  const SpanCase& c = GetParam();
  auto frame = BlankFrame();
  screen::FillSpan(c.x_left, c.x_right, c.y, 3, *frame);
  // Set equality catches missing and extra pixels alike; Drawn also fails on any non-zero value
  // other than 3.
  EXPECT_EQ(Drawn(*frame, 3), c.expected);
}

// A bare pixel is (x, y) but a run starts with its row: {10, 50} is column 10 of row 50. Column
// 319 is reachable here with x_right 320, unlike in FillQuad.
INSTANTIATE_TEST_SUITE_P(
    Spans, FillSpanTest,
    ::testing::Values(SpanCase{10, 10, 50, {}}, SpanCase{10, 11, 50, {{10, 50}}},
                      SpanCase{10, 13, 0, FromRuns({{0, 10, 12}})},
                      SpanCase{0, 320, 199, FromRuns({{199, 0, 319}})},
                      // Outside the frame or reversed: clipped, or nothing at all.
                      SpanCase{-5, 3, 7, FromRuns({{7, 0, 2}})},
                      SpanCase{315, 400, 7, FromRuns({{7, 315, 319}})},
                      SpanCase{-32768, 32767, 100, FromRuns({{100, 0, 319}})},
                      SpanCase{20, 10, 5, {}}, SpanCase{-10, -1, 5, {}}, SpanCase{320, 330, 5, {}},
                      SpanCase{0, 320, -1, {}}, SpanCase{0, 320, 200, {}}));

}  // namespace
