// FillQuad: rows of triangles and quads, clipping at every side, the never-filled column 319,
// shared edges without gaps, and extreme vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "screen/screen.h"
#include "tests/screen/frame_helpers.h"

namespace {

using screen_test::BlankFrame;
using screen_test::Drawn;
using screen_test::FromRuns;
using screen_test::PixelSet;

struct Quad {
  std::array<int, 8> v;  // x1, y1, x2, y2, x3, y3, x4, y4
};

void Fill(const Quad& q, std::uint8_t colour, screen::PixelFrame& frame) {
  const auto& v = q.v;
  screen::FillQuad(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], colour, frame);
}

struct QuadCase {
  Quad quad;
  PixelSet expected;
};

void PrintTo(const QuadCase& c, std::ostream* os) {
  for (int i = 0; i < 8; i += 2) *os << "(" << c.quad.v[i] << ", " << c.quad.v[i + 1] << ")";
}

class FillQuadTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(FillQuadTest, FillsExactlyThesePixels) {
  auto frame = BlankFrame();
  Fill(GetParam().quad, 9, *frame);
  EXPECT_EQ(Drawn(*frame, 9), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, FillQuadTest,
    ::testing::Values(
        // A triangle repeats its first vertex; the row of the apex gets nothing.
        QuadCase{{{0, 0, 4, 0, 0, 4, 0, 0}},
                 FromRuns({{0, 0, 3}, {1, 0, 2}, {2, 0, 1}, {3, 0, 0}})},
        // The same triangle with its vertices in another order fills the same rows.
        QuadCase{{{0, 4, 0, 0, 4, 0, 0, 4}},
                 FromRuns({{0, 0, 3}, {1, 0, 2}, {2, 0, 1}, {3, 0, 0}})},
        // A rectangle: both end rows, not the right-hand column.
        QuadCase{{{10, 20, 13, 20, 13, 22, 10, 22}},
                 FromRuns({{20, 10, 12}, {21, 10, 12}, {22, 10, 12}})},
        // Non-convex (a V with its notch at the top): every row is filled from its leftmost
        // to its rightmost edge, the notch included.
        QuadCase{{{0, 0, 5, 4, 10, 0, 5, 8}},
                 FromRuns({{0, 0, 9},
                           {1, 1, 9},
                           {2, 2, 8},
                           {3, 2, 8},
                           {4, 3, 7},
                           {5, 4, 6},
                           {6, 4, 6},
                           {7, 5, 5}})},
        // All four vertices on one row: every edge is horizontal.
        QuadCase{{{10, 5, 50, 5, 30, 5, 0, 5}}, {}},
        // Wholly above, below, left of and right of the frame.
        QuadCase{{{0, -20, 100, -20, 100, -1, 0, -1}}, {}},
        QuadCase{{{0, 200, 100, 200, 100, 250, 0, 250}}, {}},
        QuadCase{{{-60, 10, -1, 10, -1, 50, -60, 50}}, {}},
        QuadCase{{{320, 10, 400, 10, 400, 50, 320, 50}}, {}},
        // Straddling the top and left edges: clipped to rows 0–1, columns 0–1.
        QuadCase{{{-5, -5, 2, -5, 2, 1, -5, 1}}, FromRuns({{0, 0, 1}, {1, 0, 1}})},
        // Straddling the bottom edge.
        QuadCase{{{100, 198, 103, 198, 103, 230, 100, 230}},
                 FromRuns({{198, 100, 102}, {199, 100, 102}})}));

TEST(FillQuadClipTest, LastColumnIsNeverFilled) {
  const Quad quads[] = {
      {{-100, -100, 500, -100, 500, 300, -100, 300}},
      {{300, 0, 320, 0, 320, 10, 300, 10}},
      {{300, 0, 319, 0, 319, 10, 300, 10}},
      {{-32768, -32768, 32767, -32768, 32767, 32767, -32768, 32767}},
  };
  for (const Quad& q : quads) {
    auto frame = BlankFrame();
    Fill(q, 9, *frame);
    for (int y = 0; y < screen::kHeight; ++y) {
      EXPECT_EQ((*frame)[y * screen::kWidth + 319], 0) << "row " << y;
    }
    EXPECT_EQ((*frame)[318], 9) << "column 318 of row 0";
  }
}

TEST(FillQuadClipTest, QuadOverTheWholeFrameFillsAllButTheLastColumn) {
  auto frame = BlankFrame();
  Fill({{-32768, -32768, 32767, -32768, 32767, 32767, -32768, 32767}}, 9, *frame);
  PixelSet expected;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth - 1; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(Drawn(*frame, 9), expected);
}

TEST(FillQuadExtremeTest, TrianglesOnTheExtremeDiagonal) {
  // The edge (−32768, −32768)–(32767, 32767) crosses row y at x = y; the crossing's product
  // passes the 32-bit range on the lower rows.
  auto lower = BlankFrame();
  Fill({{-32768, -32768, 32767, 32767, -32768, 32767, -32768, -32768}}, 9, *lower);
  auto upper = BlankFrame();
  Fill({{-32768, -32768, 32767, -32768, 32767, 32767, -32768, -32768}}, 9, *upper);
  PixelSet lower_expected, upper_expected;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < y; ++x) lower_expected.insert({x, y});
    for (int x = y; x < screen::kWidth - 1; ++x) upper_expected.insert({x, y});
  }
  EXPECT_EQ(Drawn(*lower, 9), lower_expected);
  EXPECT_EQ(Drawn(*upper, 9), upper_expected);
}

// Two quads sharing an edge, the first on its left.
struct SharedEdgeCase {
  const char* what;
  Quad left;
  Quad right;
  int first_row, last_row;  // the rows strictly inside the shared edge
};

void PrintTo(const SharedEdgeCase& c, std::ostream* os) {
  *os << c.what;
}

class SharedEdgeTest : public ::testing::TestWithParam<SharedEdgeCase> {};

TEST_P(SharedEdgeTest, LeavesNoGapAlongTheEdge) {
  const SharedEdgeCase& c = GetParam();
  auto frame = BlankFrame();
  Fill(c.left, 1, *frame);
  Fill(c.right, 2, *frame);
  for (int y = c.first_row; y <= c.last_row; ++y) {
    const auto row = frame->begin() + y * screen::kWidth;
    const auto first = std::find(row, row + screen::kWidth, 1);
    const auto last = std::find(std::make_reverse_iterator(row + screen::kWidth),
                                std::make_reverse_iterator(row), 2);
    ASSERT_NE(first, row + screen::kWidth) << c.what << ": row " << y << " of the left quad";
    ASSERT_NE(last.base(), row) << c.what << ": row " << y << " of the right quad";
    EXPECT_EQ(std::count(first, last.base(), 0), 0) << c.what << ": gap on row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SharedEdgeTest,
    ::testing::Values(
        SharedEdgeCase{"side by side rectangles",
                       {{10, 10, 40, 10, 40, 50, 10, 50}},
                       {{40, 10, 70, 10, 70, 50, 40, 50}},
                       10,
                       50},
        // The shared edge given in the same direction in both gives the same crossing on
        // every row, so the right quad starts where the left one stops.
        SharedEdgeCase{"slanted edge, same direction",
                       {{10, 10, 40, 20, 50, 80, 5, 60}},
                       {{40, 20, 50, 80, 100, 90, 120, 30}},
                       21,
                       79},
        // Both wound the same way: the edge is taken in opposite directions; leaning this way
        // the left quad's crossing rounds up and the right one's down, so they overlap.
        SharedEdgeCase{"slanted edge, opposite directions",
                       {{10, 10, 50, 20, 40, 80, 5, 60}},
                       {{50, 20, 120, 30, 100, 90, 40, 80}},
                       21,
                       79},
        SharedEdgeCase{"extreme diagonal",
                       {{-32768, -32768, 32767, 32767, -32768, 32767, -32768, -32768}},
                       {{-32768, -32768, 32767, -32768, 32767, 32767, -32768, -32768}},
                       1,
                       199}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
