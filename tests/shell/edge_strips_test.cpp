// The palette strips and swatch columns at the screen edges: where each colour goes, the
// swatch exceptions, and the columns the filled rectangles leave out.
#include "shell/edge_strips.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "panel_helpers.h"

namespace {

using panel_test::At;
using panel_test::Box;
using panel_test::FilledFrame;

// Draws the edge strips over a frame filled with colour 7 and reads pixels back, first where
// colours belong, then where the fill must survive. Colours run down four strips of 64, two rows
// each, so colour 100 is number 36 of the second strip and takes rows 72 and 73. Box corners are
// inclusive.
TEST(DrawEdgeStrips, StripsShowTwoRowsPerColour) {
  struct Case {
    int index;
    Box box;
  };
  auto frame = FilledFrame(7);
  shell::DrawEdgeStrips(*frame);
  for (const Case& c : {
           Case{0, {0, 0, 3, 1}},
           Case{1, {0, 2, 3, 3}},
           Case{63, {0, 126, 3, 127}},
           Case{64, {5, 0, 8, 1}},
           Case{100, {5, 72, 8, 73}},
           Case{127, {5, 126, 8, 127}},
           Case{128, {310, 0, 313, 1}},
           Case{191, {310, 126, 313, 127}},
           Case{192, {315, 0, 318, 1}},
           Case{255, {315, 126, 318, 127}},
       }) {
    for (int x = c.box.x0; x <= c.box.x1; ++x) {
      for (int y = c.box.y0; y <= c.box.y1; ++y) {
        EXPECT_EQ(At(*frame, x, y), c.index) << "colour " << c.index << " at " << x << "," << y;
      }
    }
  }
}

TEST(DrawEdgeStrips, SwatchColumnsTopToBottom) {
  // Each left swatch shows its own number, except 14, which shows 43.
  const std::array<int, 16> left = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 43, 15};
  // Swatch n on the right shows 30 + 14n, so n = 3 gives 72; the exceptions are n = 0, 10 and 15,
  // with 66, 40 and 42.
  const std::array<int, 16> right = {66,  44,  58, 72,  86,  100, 114, 128,
                                     142, 156, 40, 184, 198, 212, 226, 42};
  auto frame = FilledFrame(7);
  shell::DrawEdgeStrips(*frame);
  for (int y = 136; y <= 199; ++y) {
    // Sixteen swatches of four rows fill 136 to 199: row 139 still belongs to swatch 0, row 140
    // starts swatch 1.
    const auto swatch = static_cast<std::size_t>((y - 136) / 4);
    for (int x = 0; x <= 7; ++x) {
      ASSERT_EQ(At(*frame, x, y), left[swatch]) << "left swatch at " << x << "," << y;
    }
    for (int x = 311; x <= 318; ++x) {
      ASSERT_EQ(At(*frame, x, y), right[swatch]) << "right swatch at " << x << "," << y;
    }
  }
}

TEST(DrawEdgeStrips, LeavesEverythingElseAlone) {
  // The columns the filled rectangles leave out, the gap above the swatches, and the panes.
  auto frame = FilledFrame(7);
  shell::DrawEdgeStrips(*frame);
  // Columns 8 and 310 are checked only from row 128 down, since above that they belong to strips,
  // and column 4 only above it, since the left swatches cross it.
  for (const Box& untouched : {
           Box{4, 0, 4, 127},
           Box{9, 0, 9, 199},
           Box{8, 128, 8, 199},
           Box{0, 128, 7, 135},
           Box{10, 0, 309, 199},
           Box{310, 128, 310, 199},
           Box{311, 128, 318, 135},
           Box{314, 0, 314, 127},
           Box{319, 0, 319, 199},
       }) {
    for (int x = untouched.x0; x <= untouched.x1; ++x) {
      for (int y = untouched.y0; y <= untouched.y1; ++y) {
        ASSERT_EQ(At(*frame, x, y), 7) << x << "," << y;
      }
    }
  }
}

}  // namespace
