// The view transform: view coordinates at several angles, screen positions for both sizes, the
// window edges exactly at their bounds, and angles outside the tables.
#include "render/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "render/trig_tables.h"

namespace {

render::TrigTables Tables() {
  render::TrigTables t;
  render::FillTrigTables(t);
  return t;
}

TEST(ToViewCoordinates, MatchesTheThreeRoundedTurns) {
  struct Case {
    model::ModelPoint point;
    // Given in the order X, Y, Z that the call takes, although the turns are made Y, Z, X. Only
    // the case at 30, 30, 30 turns about more than one axis, so it alone would notice a changed
    // order.
    double ax, ay, az;
    render::ViewCoordinates want;
  };
  // Worked by hand: centre (|99 − x| − 50, |99 − y| − 50, z − 50), then Y, Z and X turns,
  // each rounded to whole units.
  const Case cases[] = {
      {{0, 0, 0}, 0, 180, 0, {-49, 49, 50}},  // the start angles show the front view
      {{99, 99, 99}, 0, 180, 0, {50, -50, -49}},
      {{0, 0, 0}, 0, 0, 0, {49, 49, -50}},
      {{0, 0, 0}, 90, 0, 0, {49, -50, -49}},
      {{0, 0, 0}, 0, 90, 0, {50, 49, 49}},
      {{0, 0, 0}, 0, 0, 90, {49, -49, -50}},
      {{0, 0, 0}, 0, 45, 0, {70, 49, -1}},  // 0.7071 · 99 = 70.0, 0.7071 · −1 = −0.7
      {{0, 0, 0}, 30, 30, 30, {83, -2, -21}},  // 67.4 → 67, −18.8 → −19; 82.5 → 83, 8.9 → 9;
                                               // −20.95 → −21, −1.7 → −2
      {{10, 80, 30}, 0, 270, 0, {-20, -31, -39}},
      {{10, 80, 30}, 200, 0, 0, {39, 36, 8}},   // 18.79 − 10.60 → 8, 6.84 + 29.13 → 36
      {{120, 10, 70}, 0, 0, 0, {-29, 39, 20}},  // |99 − 120| − 50 folds x above 99 back
  };
  const render::TrigTables trig = Tables();
  for (const Case& c : cases) {
    const render::ViewCoordinates v = render::ToViewCoordinates(c.point, c.ax, c.ay, c.az, trig);
    EXPECT_EQ(v, c.want) << c.point.x << "," << c.point.y << "," << c.point.z << " at " << c.ax
                         << "," << c.ay << "," << c.az << ": got " << v.X << "," << v.Y << ","
                         << v.Z;
  }
}

// Point (49, 49, 50) centres to (0, 0, 0), so each product in each turn is zero whatever the sine
// and cosine. The loop starts at −30 and steps by 7 to land exactly on 390, touching both ends of
// the tables.
TEST(ToViewCoordinates, TheCentreStaysAtTheOriginAtAnyAngles) {
  const render::TrigTables trig = Tables();
  for (int a = -30; a <= 390; a += 7) {
    for (const double b : {0.0, 33.0, 180.0, 271.0, 359.0}) {
      EXPECT_EQ(render::ToViewCoordinates({49, 49, 50}, a, b, 360 - b, trig),
                (render::ViewCoordinates{0, 0, 0}))
          << a << ", " << b;
    }
  }
}

TEST(ToViewCoordinates, AnglesAreTruncatedTowardZero) {
  const render::TrigTables trig = Tables();
  const model::ModelPoint p{10, 80, 30};
  EXPECT_EQ(render::ToViewCoordinates(p, 200.9, 0.7, 0.2, trig),
            render::ToViewCoordinates(p, 200, 0, 0, trig));
  // Tells truncation from flooring. Flooring −0.9 to −1 degree would turn the centred point (39,
  // −31, −20) to a z of −0.68 − 20.00 = −20.68, so −21 instead of −20.
  EXPECT_EQ(render::ToViewCoordinates(p, 0, -0.9, 0, trig),
            render::ToViewCoordinates(p, 0, 0, 0, trig));
}

// Truncation comes before the range check: −30.9 becomes −30 and is kept, while −31 is out of
// range and becomes 329. Angles already inside −30 to 390 are not reduced, so 390 stays 390 though
// 391 becomes 31. Values that are not finite give 0.
TEST(TableIndex, KeepsTheTableRangeAndBringsOtherAnglesIntoOneTurn) {
  struct Case {
    double angle;
    int want;
  };
  const Case cases[] = {
      {0, 0},
      {359, 359},
      {-30, -30},
      {390, 390},
      {-30.9, -30},
      {390.9, 390},
      {-31, 329},
      {-31.5, 329},
      {391, 31},
      {720, 0},
      {-400, 320},
      {359.9, 359},
      {1e12, 280},
      {2147483647.0, 127},
      {-2147483648.0, 232},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
      {-std::numeric_limits<double>::infinity(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(render::TableIndex(c.angle), c.want) << c.angle;
}

// Follows the reduction through the whole transform, once on each axis: 540 − 360 = 180, −200 +
// 360 = 160, and 1e12 leaves 280 after whole turns.
TEST(ToViewCoordinates, AnAngleOutsideTheTablesTurnsLikeItsDegreeInOneTurn) {
  const render::TrigTables trig = Tables();
  const model::ModelPoint p{10, 80, 30};
  EXPECT_EQ(render::ToViewCoordinates(p, 0, 540, 0, trig),
            render::ToViewCoordinates(p, 0, 180, 0, trig));
  EXPECT_EQ(render::ToViewCoordinates(p, -200, 0, 0, trig),
            render::ToViewCoordinates(p, 160, 0, 0, trig));
  EXPECT_EQ(render::ToViewCoordinates(p, 0, 0, 1e12, trig),
            render::ToViewCoordinates(p, 0, 0, 280, trig));
}

// An offset is the view coordinate times 0.6 times the zoom, added to (76, 50) or (100, 100). For
// −87 at zoom 3 in the large view that is −156.6 + 100 = −56.6.
TEST(ToScreen, PlacesViewCoordinatesAboutTheCentreOfEitherSize) {
  struct Case {
    int x, y;
    double zoom;
    bool large;
    double want_sx, want_sy;
    int pixel_x, pixel_y;
  };
  const Case cases[] = {
      {0, 0, 1.0, false, 76, 50, 76, 50},
      {0, 0, 1.0, true, 100, 100, 100, 100},
      {-49, 49, 1.0, false, 46.6, 79.4, 46, 79},
      {-49, 49, 1.0, true, 70.6, 129.4, 70, 129},
      {50, -50, 1.0, false, 106, 20, 106, 20},
      {10, -20, 2.5, false, 91, 20, 91, 20},  // 6 · 2.5 = 15 right, 12 · 2.5 = 30 up
      {-3, -1, 1.0, false, 74.2, 49.4, 74, 49},
      {-87, -87, 3.0, true, -56.6, -56.6, -56, -56},  // negative positions truncate toward zero
  };
  for (const Case& c : cases) {
    const render::ScreenPosition s = render::ToScreen(c.x, c.y, c.zoom, c.large);
    // A tolerance is needed because 0.6 has no exact binary form. The pixel is checked separately
    // below, since a sum a hair under a whole number would pass here and still truncate to the
    // pixel before.
    EXPECT_NEAR(s.sx, c.want_sx, 1e-9) << c.x << ", " << c.y;
    EXPECT_NEAR(s.sy, c.want_sy, 1e-9) << c.x << ", " << c.y;
    EXPECT_EQ(static_cast<int>(s.sx), c.pixel_x) << c.x << ", " << c.y;
    EXPECT_EQ(static_cast<int>(s.sy), c.pixel_y) << c.x << ", " << c.y;
  }
}

// Pairs each bound with a value just beyond or just inside it, because the edges differ: the small
// window excludes 10 on the left and 100 at the bottom but includes 110 and 0, and the large one
// includes both 0 and 200.
TEST(Windows, TriangleWindowEdgesForBothSizes) {
  struct Case {
    double sx, sy;
    bool large, want;
  };
  // A NaN coordinate must count as outside. A window written as a rejection, such as sx <= 10 ||
  // sx > 110, would let it in, because each comparison with NaN is false.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {10, 50, false, false},       {10.0001, 50, false, true},   {110, 50, false, true},
      {110.0001, 50, false, false}, {50, 0, false, true},         {50, -0.0001, false, false},
      {50, 99.9999, false, true},   {50, 100, false, false},      {0, 0, true, true},
      {200, 200, true, true},       {-0.0001, 100, true, false},  {200.0001, 100, true, false},
      {100, -0.0001, true, false},  {100, 200.0001, true, false}, {nan, 50, false, false},
      {50, nan, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render::InTriangleWindow({c.sx, c.sy}, c.large), c.want)
        << c.sx << ", " << c.sy << (c.large ? " large" : " small");
  }
}

// All four edges are inclusive here, unlike the small triangle window, and the function takes no
// size. In the large view, centred at 100, the right edge is only 18 pixels away, which is view X
// 30 at zoom 1.
TEST(Windows, PointWindowIsTheSameForBothSizes) {
  struct Case {
    double sx, sy;
    bool want;
  };
  const Case cases[] = {
      {18, 50, true}, {17.99, 50, false}, {118, 50, true},   {118.01, 50, false},
      {50, 0, true},  {50, -0.01, false}, {50, 100, true},   {50, 100.01, false},
      {18, 0, true},  {118, 100, true},   {150, 150, false}, {std::nan(""), 50, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render::InPointWindow({c.sx, c.sy}), c.want) << c.sx << ", " << c.sy;
  }
}

}  // namespace

namespace {

// The transform's rounding is std::round's on every value the stages can produce: halves and
// the doubles either side of them, whole numbers, and random products of table values.
TEST(NearestWholeTest, AgreesWithRoundHalvesAwayFromZero) {
  std::vector<double> values;
  // Wide enough for the turns: 16-bit coordinates centre to at most 32818 in size, so a turned
  // vector is at most about 32818 · √3, or 56842, long.
  for (int k = -70000; k <= 70000; ++k) {
    const double half = k + 0.5;
    for (const double v : {static_cast<double>(k), half}) {
      values.push_back(v);
      values.push_back(std::nextafter(v, -1e9));
      values.push_back(std::nextafter(v, 1e9));
    }
  }
  // 0.49999999999999994 is the double just below 0.5. Adding 0.5 to it gives exactly 1.0, so
  // rounding by adding a half and truncating would return 1 where std::round returns 0. The two
  // largest values sit at the limit of int, so the cast still fits.
  for (const double v : {0.49999999999999994, -0.49999999999999994, 0.5, -0.5, 0.0, -0.0,
                         4503599627370495.5 / 4194304.0, 2147483647.0, -2147483647.0}) {
    values.push_back(v);
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int k = 0; k < 200000; ++k) {
    // A difference of two products has the shape of one turn, such as ca · x − sa · z. The order
    // of the rng calls inside the expression is left to the compiler, so the exact values may
    // differ between builds.
    values.push_back(unit(rng) * static_cast<int>(rng() % 200) -
                     unit(rng) * static_cast<int>(rng() % 200));
  }
  for (const double v : values) {
    // Hexfloat prints the exact value, so a failing neighbour of a half can be told from the half
    // itself.
    ASSERT_EQ(render::NearestWhole(v), static_cast<int>(std::round(v))) << std::hexfloat << v;
  }
}

}  // namespace
