// DrawRect: the outline covers both end columns and rows, the filled form all but the
// right-hand column.
#include <gtest/gtest.h>

#include <ostream>

#include "screen/screen.h"
#include "tests/screen/frame_helpers.h"

namespace {

using screen_test::BlankFrame;
using screen_test::Drawn;
using screen_test::FromRuns;
using screen_test::PixelSet;

struct RectCase {
  int x1, y1, x2, y2;
  bool filled;
  PixelSet expected;
};

void PrintTo(const RectCase& c, std::ostream* os) {
  *os << (c.filled ? "filled " : "outline ") << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", "
      << c.y2 << ")";
}

class DrawRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(DrawRectTest, DrawsExactlyThesePixels) {
  const RectCase& c = GetParam();
  auto frame = BlankFrame();
  screen::DrawRect(c.x1, c.y1, c.x2, c.y2, 5, c.filled, *frame);
  EXPECT_EQ(Drawn(*frame, 5), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, DrawRectTest,
    ::testing::Values(
        RectCase{0, 0, 4, 1, true, FromRuns({{0, 0, 3}, {1, 0, 3}})},
        RectCase{0, 0, 4, 1, false, FromRuns({{0, 0, 4}, {1, 0, 4}})},
        // Corners given the other way round fill the same pixels.
        RectCase{4, 1, 0, 0, true, FromRuns({{0, 0, 3}, {1, 0, 3}})},
        // No width: nothing filled; the outline is still a column.
        RectCase{5, 0, 5, 3, true, {}},
        RectCase{5, 0, 5, 3, false, FromRuns({{0, 5, 5}, {1, 5, 5}, {2, 5, 5}, {3, 5, 5}})},
        // No height: every edge of the quad is horizontal, so nothing is filled.
        RectCase{10, 7, 14, 7, true, {}},
        RectCase{2, 3, 6, 6, false,
                 FromRuns({{3, 2, 6}, {4, 2, 2}, {4, 6, 6}, {5, 2, 2}, {5, 6, 6}, {6, 2, 6}})},
        // The box behind an 8×13 character cell at (20, 30): one pixel more on every side.
        RectCase{19, 29, 29, 43, true,
                 FromRuns({{29, 19, 28},
                           {30, 19, 28},
                           {31, 19, 28},
                           {32, 19, 28},
                           {33, 19, 28},
                           {34, 19, 28},
                           {35, 19, 28},
                           {36, 19, 28},
                           {37, 19, 28},
                           {38, 19, 28},
                           {39, 19, 28},
                           {40, 19, 28},
                           {41, 19, 28},
                           {42, 19, 28},
                           {43, 19, 28}})},
        // An outline partly off the frame keeps its on-frame sides.
        RectCase{-5, -5, 3, 2, false, FromRuns({{0, 3, 3}, {1, 3, 3}, {2, 0, 3}})},
        RectCase{317, 198, 325, 205, false, FromRuns({{198, 317, 319}, {199, 317, 317}})}));

}  // namespace
