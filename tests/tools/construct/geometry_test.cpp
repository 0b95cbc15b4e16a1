// The figures by themselves: box corners and the faces of its triangles, the ring formula in
// the three planes, the fan, and the quad's corners and diagonal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "tools/construct/box_tool.h"
#include "tools/construct/quad_tool.h"
#include "tools/construct/ring.h"

namespace construct {
namespace {

using model::ModelPoint;

TEST(BoxCorners, SixCornersFromTwoOpposite) {
  const auto c = BoxCorners({10, 11, 12}, {20, 21, 22});
  const std::array<ModelPoint, 6> expected{
      {{10, 21, 12}, {10, 21, 22}, {20, 11, 12}, {20, 11, 22}, {20, 21, 12}, {10, 11, 22}}};
  EXPECT_EQ(c, expected);
}

TEST(BoxTriangles, EachPairLiesInItsFaceAndTheSixFacesAreAllDifferent) {
  // Corner k of the box with A = (10, 11, 12), B = (20, 21, 22).
  const auto rest = BoxCorners({10, 11, 12}, {20, 21, 22});
  std::array<ModelPoint, 9> corner{};
  corner[1] = {10, 11, 12};
  corner[2] = {20, 21, 22};
  std::copy(rest.begin(), rest.end(), corner.begin() + 3);
  // The face of triangles 2f−1 and 2f: the axis and value all three corners share.
  const std::array<std::pair<int, int>, 6> faces{
      {{0, 10}, {0, 20}, {2, 12}, {1, 11}, {1, 21}, {2, 22}}};
  auto coord = [](const ModelPoint& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  std::set<std::set<int>> quads;
  for (int f = 0; f < 6; ++f) {
    std::set<int> corners;
    for (int k = 0; k < 2; ++k) {
      const CornerTriple& t = kBoxTriangles[static_cast<std::size_t>(2 * f + k)];
      for (int c : {t.c1, t.c2, t.c3}) {
        EXPECT_EQ(coord(corner[static_cast<std::size_t>(c)], faces[f].first), faces[f].second)
            << "triangle " << 2 * f + k + 1 << " corner " << c;
        corners.insert(c);
      }
      EXPECT_EQ(std::set<int>({t.c1, t.c2, t.c3}).size(), 3u);
    }
    EXPECT_EQ(corners.size(), 4u) << "face " << f;  // the two triangles cover the whole face
    quads.insert(corners);
  }
  EXPECT_EQ(quads.size(), 6u);
  // The listed windings, which are kept as they are.
  EXPECT_EQ(kBoxTriangles[0], (CornerTriple{1, 8, 3}));
  EXPECT_EQ(kBoxTriangles[11], (CornerTriple{4, 6, 2}));
}

constexpr std::int16_t M = model::CollectMarker;

// A coordinate that lands within floating-point error of an integer: either side is right.
void ExpectNear(std::int16_t got, int low, int high) {
  EXPECT_TRUE(got == low || got == high) << got;
}

TEST(RingPoints, FrontCase) {
  const Ring r = RingPoints({{50, 50, M}, {60, 50, M}, {30, M, 40}}, 6);
  EXPECT_EQ(r.centre, (ModelPoint{50, 50, 40}));
  ASSERT_EQ(r.count, 6);
  const ModelPoint expected[] = {
      {58, 55, 40}, {58, 45, 40}, {50, 40, 40}, {41, 45, 40}, {41, 55, 40}};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(r.points[k], expected[k]) << "point " << k + 1;
  ExpectNear(r.points[5].x, 49, 50);
  EXPECT_EQ(r.points[5].y, 60);
  EXPECT_EQ(r.points[5].z, 40);
}

TEST(RingPoints, AboveCase) {
  const Ring r = RingPoints({{50, M, 50}, {50, M, 60}, {M, 33, 20}}, 4);
  EXPECT_EQ(r.centre, (ModelPoint{50, 33, 50}));
  ASSERT_EQ(r.count, 4);
  EXPECT_EQ(r.points[0], (ModelPoint{60, 33, 50}));
  EXPECT_EQ(r.points[1], (ModelPoint{50, 33, 40}));
  EXPECT_EQ(r.points[2].x, 40);
  ExpectNear(r.points[2].z, 49, 50);
  ExpectNear(r.points[3].x, 49, 50);
  EXPECT_EQ(r.points[3].y, 33);
  EXPECT_EQ(r.points[3].z, 60);
}

TEST(RingPoints, SideCase) {
  const Ring r = RingPoints({{M, 50, 50}, {M, 53, 54}, {70, 44, M}}, 3);
  EXPECT_EQ(r.centre, (ModelPoint{70, 50, 50}));
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(r.points[0], (ModelPoint{70, 54, 47}));
  EXPECT_EQ(r.points[1], (ModelPoint{70, 45, 47}));
  ExpectNear(r.points[2].y, 49, 50);
  EXPECT_EQ(r.points[2].z, 55);
}

TEST(RingPoints, TruncatesTowardZeroBelowZero) {
  // Centre (2, 2), r = 5: at 180° y = 2 − 5 = −3 exactly, at 120° y = 2 − 2.5 = −0.5 → 0,
  // x = 2 + 4.33 → 6; at 240° x = 2 − 4.33 = −2.33 → −2.
  const Ring r = RingPoints({{2, 2, M}, {2, 7, M}, {M, M, 9}}, 3);
  EXPECT_EQ(r.points[0], (ModelPoint{6, 0, 9}));
  EXPECT_EQ(r.points[1], (ModelPoint{-2, 0, 9}));
  const Ring half = RingPoints({{2, 2, M}, {2, 7, M}, {M, M, 9}}, 6);
  EXPECT_EQ(half.points[2], (ModelPoint{2, -3, 9}));
}

TEST(RingPoints, ZeroRadiusPutsTheRingOnTheCentre) {
  const Ring r = RingPoints({{30, 40, M}, {30, 40, M}, {1, M, 5}}, 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(r.points[k], (ModelPoint{30, 40, 5}));
}

TEST(RingFan, TrianglesAroundTheCentreClosingOnTheFirstPoint) {
  const std::vector<CornerTriple> expected{{4, 5, 6}, {4, 6, 7},  {4, 7, 8},
                                           {4, 8, 9}, {4, 9, 10}, {4, 10, 5}};
  EXPECT_EQ(RingFan(4, 6), expected);
  // Every ring point is in exactly two triangles, each next triangle shares an edge with the
  // last, and the fan closes.
  for (int n = 3; n <= 9; ++n) {
    const auto fan = RingFan(1, n);
    ASSERT_EQ(fan.size(), static_cast<std::size_t>(n));
    std::vector<int> uses(static_cast<std::size_t>(n + 2), 0);
    for (std::size_t i = 0; i < fan.size(); ++i) {
      EXPECT_EQ(fan[i].c1, 1);
      ++uses[static_cast<std::size_t>(fan[i].c2)];
      ++uses[static_cast<std::size_t>(fan[i].c3)];
      EXPECT_EQ(fan[i].c3, fan[(i + 1) % fan.size()].c2);
    }
    for (int k = 2; k <= n + 1; ++k) EXPECT_EQ(uses[static_cast<std::size_t>(k)], 2) << n;
  }
}

TEST(QuadCorners, ThreePlaneCases) {
  struct Case {
    CollectedPoints in;
    std::array<ModelPoint, 4> corners;
  };
  const Case cases[] = {
      {{{10, 11, M}, {20, 21, M}, {30, M, 32}},
       {{{10, 11, 32}, {20, 21, 32}, {10, 21, 32}, {20, 11, 32}}}},
      {{{10, M, 12}, {20, M, 22}, {M, 31, 32}},
       {{{10, 31, 12}, {20, 31, 22}, {10, 31, 22}, {20, 31, 12}}}},
      {{{M, 11, 12}, {M, 21, 22}, {30, 31, M}},
       {{{30, 11, 12}, {30, 21, 22}, {30, 11, 22}, {30, 21, 12}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(QuadCorners(c.in), c.corners);
}

TEST(QuadTriangles, ShareTheDiagonalBetweenThePressedCorners) {
  EXPECT_EQ(kQuadTriangles[0], (CornerTriple{4, 1, 2}));
  EXPECT_EQ(kQuadTriangles[1], (CornerTriple{3, 1, 2}));
}

TEST(ChoosePlaneCase, FrontBeforeAboveBeforeSide) {
  EXPECT_EQ(ChoosePlaneCase({1, 2, M}, {3, 4, M}), PlaneCase::kFront);
  EXPECT_EQ(ChoosePlaneCase({1, M, 2}, {3, M, 4}), PlaneCase::kAbove);
  EXPECT_EQ(ChoosePlaneCase({M, 1, 2}, {M, 3, 4}), PlaneCase::kSide);
  // A pane formula can itself give −9 (x = X − 100 with the cursor left of the pane): the first
  // case that holds wins, so one figure is built.
  EXPECT_EQ(ChoosePlaneCase({M, 2, M}, {M, 4, M}), PlaneCase::kFront);
}

}  // namespace
}  // namespace construct
