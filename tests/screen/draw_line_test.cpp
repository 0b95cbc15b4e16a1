// DrawLine: the pixels of lines in every direction, end order, off-frame parts and extreme ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "screen/screen.h"
#include "tests/screen/frame_helpers.h"

namespace {

using screen_test::BlankFrame;
using screen_test::Drawn;
using screen_test::PixelSet;

struct LineCase {
  int x1, y1, x2, y2;
  PixelSet expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "(" << c.x1 << ", " << c.y1 << ")->(" << c.x2 << ", " << c.y2 << ")";
}

class DrawLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DrawLineTest, DrawsExactlyThesePixels) {
  const LineCase& c = GetParam();
  auto frame = BlankFrame();
  screen::DrawLine(c.x1, c.y1, c.x2, c.y2, 7, *frame);
  EXPECT_EQ(Drawn(*frame, 7), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, DrawLineTest,
                         ::testing::Values(
                             // Mostly horizontal: both directions give the same six pixels.
                             LineCase{0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
                             LineCase{5, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
                             // Mostly vertical, both directions.
                             LineCase{0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
                             LineCase{2, 5, 0, 0, {{2, 5}, {2, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}},
                             // Here the end given first decides where the line steps.
                             LineCase{0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
                             LineCase{4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
                             // Equal extents, and the other two diagonals.
                             LineCase{0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
                             LineCase{12, 10, 10, 12, {{12, 10}, {11, 11}, {10, 12}}},
                             LineCase{10, 12, 12, 10, {{12, 10}, {11, 11}, {10, 12}}},
                             // A point, a row, a column.
                             LineCase{3, 3, 3, 3, {{3, 3}}},
                             LineCase{6, 7, 2, 7, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}},
                             LineCase{9, 1, 9, 4, {{9, 1}, {9, 2}, {9, 3}, {9, 4}}},
                             // Partly off the frame: the on-frame pixels are still drawn.
                             LineCase{-2, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
                             LineCase{317, 199, 322, 199, {{317, 199}, {318, 199}, {319, 199}}},
                             LineCase{5, -3, 5, 1, {{5, 0}, {5, 1}}},
                             // Wholly off the frame.
                             LineCase{-10, -10, -1, -5, {}}, LineCase{320, 0, 400, 199, {}}));

TEST(DrawLineExtremeTest, DiagonalBetweenExtremeEndsCrossesTheFrameOnItsDiagonal) {
  // Equal extents of 65,535: every step is diagonal, through (0, 0) … (199, 199).
  PixelSet expected;
  for (int i = 0; i < screen::kHeight; ++i) expected.insert({i, i});
  for (const bool reversed : {false, true}) {
    auto frame = BlankFrame();
    if (reversed) {
      screen::DrawLine(32767, 32767, -32768, -32768, 7, *frame);
    } else {
      screen::DrawLine(-32768, -32768, 32767, 32767, 7, *frame);
    }
    EXPECT_EQ(Drawn(*frame, 7), expected) << (reversed ? "reversed" : "forward");
  }
}

TEST(DrawLineExtremeTest, RowAndColumnAcrossTheWholeRange) {
  PixelSet expected;
  for (int x = 0; x < screen::kWidth; ++x) expected.insert({x, 100});
  for (int y = 0; y < screen::kHeight; ++y) expected.insert({50, y});
  auto frame = BlankFrame();
  screen::DrawLine(-32768, 100, 32767, 100, 7, *frame);
  screen::DrawLine(50, 32767, 50, -32768, 7, *frame);
  EXPECT_EQ(Drawn(*frame, 7), expected);
}

}  // namespace
