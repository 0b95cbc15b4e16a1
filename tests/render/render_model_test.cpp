// The rendered picture: what each view size clears, the exchange-sort order with its
// DepthOrder and palette indices, the depth shades in the DAC, wireframe, skipped triangles,
// and counts, corners, angles and zooms outside the tables.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "render/trig_tables.h"
#include "render_test_model.h"
#include "screen/palette_copy.h"
#include "screen/screen.h"

namespace render_test {
namespace {

PixelSet Box(int x0, int y0, int x1, int y1) {
  PixelSet out;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) out.insert({x, y});
  }
  return out;
}

void ExpectIdentityOrder(const render::PickTables& pick, int from) {
  for (int k = from; k < 256; ++k) EXPECT_EQ(pick.DepthOrder[k], k) << "entry " << k;
}

void ExpectBlankMap(const render::PickTables& pick) {
  for (int u = 0; u < 100; ++u) {
    for (int v = 0; v < 100; ++v) ASSERT_EQ(pick.PointPickMap[u][v], -1) << u << ", " << v;
  }
}

TEST_F(RenderTest, AnEmptySmallViewClearsOnlyColumns19To117AndRows0To98) {
  view_.ShowPoints = false;
  Render(false);
  const PixelSet cleared = Box(19, 0, 117, 98);
  EXPECT_EQ(Holding(*screen_, kBlack), cleared);
  EXPECT_EQ(Holding(*screen_, kBackground).size(), 64000u - cleared.size());
  EXPECT_EQ(*back_, *screen_);
  ExpectIdentityOrder(pick_, 0);
  ExpectBlankMap(pick_);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(platform::DacRead(static_cast<std::uint8_t>(i)), dac_before_[i]) << "entry " << i;
  }
}

TEST_F(RenderTest, AnEmptyLargeViewClearsColumns0To198AndLeavesColumn199) {
  view_.ShowPoints = false;
  Render(true);
  const PixelSet cleared = Box(0, 0, 198, 199);
  EXPECT_EQ(Holding(*screen_, kBlack), cleared);
  EXPECT_EQ(Holding(*screen_, kBackground).size(), 64000u - cleared.size());
  for (int y = 0; y < 200; ++y) EXPECT_EQ(At(*screen_, 199, y), kBackground) << y;
  EXPECT_EQ(*back_, *screen_);
  ExpectIdentityOrder(pick_, 0);
  ExpectBlankMap(pick_);
}

TEST_F(RenderTest, TheExchangeSortDrawsFarToNearWithDepthOrderAsPaletteIndex) {
  struct Case {
    std::vector<int> mean_z;      // of triangles 1, 2, …
    std::vector<int> want_order;  // DepthOrder[1…]
  };
  // Worked through the exchange procedure by hand; keys are −mean Z, largest first.
  const Case cases[] = {
      {{5, 5, 0}, {3, 2, 1}},  // only positions 1 and 3 are exchanged
      {{0, 5, 5}, {1, 2, 3}},
      {{20, -20}, {2, 1}},
      {{10, 20, 30, 40}, {1, 2, 3, 4}},
      {{40, 30, 20, 10}, {4, 3, 2, 1}},
      {{0, 5, 0}, {1, 3, 2}},
      {{5, 0, 5, 0}, {2, 4, 3, 1}},  // the equal keys of 1 and 3 end reordered
  };
  const int centres[] = {-36, -12, 12, 36};  // apart, so that each centre shows its own triangle
  for (const Case& c : cases) {
    Reset();
    view_.ShowPoints = false;
    for (std::size_t t = 0; t < c.mean_z.size(); ++t) {
      AddViewTriangle(model_, centres[t], 0, c.mean_z[t], static_cast<std::uint8_t>(10 + t));
    }
    Render(false);
    const int n = static_cast<int>(c.mean_z.size());
    for (int p = 1; p <= n; ++p) {
      EXPECT_EQ(pick_.DepthOrder[p], c.want_order[p - 1]) << "case " << n << " position " << p;
      const int t = c.want_order[p - 1];
      const int x = static_cast<int>(0.6 * centres[t - 1] + 76);
      EXPECT_EQ(At(*screen_, x, 50), p) << "triangle " << t;
    }
    EXPECT_EQ(pick_.DepthOrder[0], 0);
    ExpectIdentityOrder(pick_, n + 1);
    EXPECT_TRUE(Holding(*screen_, static_cast<std::uint8_t>(n + 1)).empty());
  }
}

TEST_F(RenderTest, TheNearerOfTwoOverlappingTrianglesIsDrawnLast) {
  view_.ShowPoints = false;
  AddViewTriangle(model_, 0, 0, 20, 10);   // near
  AddViewTriangle(model_, 0, 0, -20, 11);  // far, the same place
  Render(false);
  EXPECT_EQ(pick_.DepthOrder[1], 2);
  EXPECT_EQ(pick_.DepthOrder[2], 1);
  EXPECT_EQ(At(*screen_, 76, 50), 2);
  EXPECT_TRUE(Holding(*screen_, 1).empty());
}

TEST_F(RenderTest, EachFilledPositionGetsItsDepthShadeOfTheDefaultColour) {
  struct Case {
    int z1, z2, z3;  // view Z of the corners
    screen::PaletteEntry base, want;
  };
  // nearest(|k − 100| · component / 200) with k = −(Z1 + Z2 + Z3) / 3.
  const Case cases[] = {
      {0, 0, 0, {63, 0, 0}, {32, 0, 0}},          // 31.5 → 32
      {0, 0, 0, {1, 3, 5}, {1, 2, 3}},            // 0.5, 1.5, 2.5 all go up
      {30, 30, 30, {63, 40, 10}, {41, 26, 7}},    // 40.95, 26, 6.5
      {-49, -49, -49, {10, 30, 50}, {3, 8, 13}},  // 2.55, 7.65, 12.75
      {10, 20, 31, {63, 20, 50}, {38, 12, 30}},   // 120.33 / 200 · 63 = 37.9
      {50, 50, 50, {63, 63, 63}, {47, 47, 47}},   // 47.25
  };
  for (const Case& c : cases) {
    Reset();
    view_.ShowPoints = false;
    const int a = AddPoint(model_, AtView(-10, -10, c.z1));
    const int b = AddPoint(model_, AtView(10, -10, c.z2));
    const int d = AddPoint(model_, AtView(0, 10, c.z3));
    AddTriangle(model_, a, b, d, 40);
    default_palette_[40] = c.base;
    Render(false);
    const platform::DacEntry got = platform::DacRead(1);
    EXPECT_EQ(got, (platform::DacEntry{c.want.red, c.want.green, c.want.blue}))
        << c.z1 << "," << c.z2 << "," << c.z3 << ": " << int{got.red} << "," << int{got.green}
        << "," << int{got.blue};
    for (int i = 0; i < 256; ++i) {
      if (i != 1) {
        EXPECT_EQ(platform::DacRead(static_cast<std::uint8_t>(i)), dac_before_[i]) << i;
      }
    }
  }
}

TEST_F(RenderTest, TheSortedPositionsCarryTheirOwnShades) {
  view_.ShowPoints = false;
  AddViewTriangle(model_, -36, 0, 5, 10);  // base (63, 10, 20), key −5: · 0.525
  AddViewTriangle(model_, -12, 0, 5, 30);  // base (63, 30, 20)
  AddViewTriangle(model_, 12, 0, 0, 50);   // base (63, 50, 20), key 0: · 0.5
  Render(false);
  EXPECT_EQ(platform::DacRead(1), (platform::DacEntry{32, 25, 10}));  // triangle 3
  EXPECT_EQ(platform::DacRead(2), (platform::DacEntry{33, 16, 11}));  // triangle 2
  EXPECT_EQ(platform::DacRead(3), (platform::DacEntry{33, 5, 11}));   // triangle 1
  EXPECT_EQ(platform::DacRead(4), dac_before_[4]);
  EXPECT_EQ(platform::DacRead(0), dac_before_[0]);
}

// The shades are a value: the render itself writes no DAC entry, and hands back one entry a
// filled position, in drawing order, each round(|k − 100| · c / 200) of its colour. A wireframe
// picture hands back none.
TEST_F(RenderTest, TheShadesComeBackAsAValueAndTheDacIsLeftAlone) {
  view_.ShowPoints = false;
  AddViewTriangle(model_, -36, 0, 5, 10);  // base (63, 10, 20), key −5: · 0.525
  AddViewTriangle(model_, -12, 0, 5, 30);  // base (63, 30, 20)
  AddViewTriangle(model_, 12, 0, 0, 50);   // base (63, 50, 20), key 0: · 0.5
  for (const bool wireframe : {false, true}) {
    SCOPED_TRACE(wireframe ? "wireframe" : "shaded");
    view_.WireframeMode = wireframe;
    const screen::PaletteChanges shades = render::RenderModel(
        model_, view_, false, trig_, default_palette_, roles_, glyphs_, *back_, *screen_, pick_);
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(platform::DacRead(static_cast<std::uint8_t>(i)), dac_before_[i]) << "entry " << i;
    }
    if (wireframe) {
      EXPECT_EQ(shades.count, 0);
      continue;
    }
    ASSERT_EQ(shades.count, 3);
    const screen::PaletteChange want[] = {{1, {32, 25, 10}}, {2, {33, 16, 11}}, {3, {33, 5, 11}}};
    for (std::size_t k = 0; k < std::size(want); ++k) {
      EXPECT_EQ(shades.at[k].index, want[k].index) << k;
      EXPECT_EQ(shades.at[k].colour, want[k].colour) << k;
    }
  }
}

TEST_F(RenderTest, WireframeDrawsThreeRedEdgesAndNoFillOrShade) {
  view_.ShowPoints = false;
  view_.WireframeMode = true;
  AddViewTriangle(model_, -20, 0, 5, 10);
  AddViewTriangle(model_, 20, 10, -5, 11);
  Render(false);
  // The edges are the screen library's lines between the truncated corners.
  auto lines = std::make_unique<platform::PixelFrame>();
  lines->fill(0);
  const int corners[2][3][2] = {{{58, 44}, {70, 44}, {64, 56}}, {{82, 50}, {94, 50}, {88, 62}}};
  for (const auto& t : corners) {
    for (int k = 0; k < 3; ++k) {
      const auto& p = t[k];
      const auto& q = t[(k + 1) % 3];
      screen::DrawLine(static_cast<std::int16_t>(p[0]), static_cast<std::int16_t>(p[1]),
                       static_cast<std::int16_t>(q[0]), static_cast<std::int16_t>(q[1]), kRed,
                       *lines);
    }
  }
  EXPECT_EQ(Holding(*screen_, kRed), Holding(*lines, kRed));
  EXPECT_TRUE(Holding(*screen_, 1).empty());
  EXPECT_TRUE(Holding(*screen_, 2).empty());
  EXPECT_EQ(At(*screen_, 64, 50), kBlack);  // inside, unfilled
  EXPECT_EQ(pick_.DepthOrder[1], 2);        // still sorted: triangle 2 is farther
  EXPECT_EQ(platform::DacRead(1), dac_before_[1]);
  EXPECT_EQ(platform::DacRead(2), dac_before_[2]);
}

TEST_F(RenderTest, ATriangleOutsideTheWindowKeepsItsPositionButIsNotDrawnOrShaded) {
  view_.ShowPoints = false;
  view_.ZoomFactor = 2.0;
  AddViewTriangle(model_, 0, 39, 10, 10);  // its lowest corner at sy 108.8
  AddViewTriangle(model_, 0, -20, -10, 11);
  Render(false);
  EXPECT_EQ(pick_.DepthOrder[1], 2);
  EXPECT_EQ(pick_.DepthOrder[2], 1);
  EXPECT_EQ(At(*screen_, 76, 50 - 24), 1);
  EXPECT_TRUE(Holding(*screen_, 2).empty());
  EXPECT_NE(platform::DacRead(1), dac_before_[1]);
  EXPECT_EQ(platform::DacRead(2), dac_before_[2]);
}

// A triangle is drawn only with all three corners in the triangle window, whichever corner is
// out; it is never clipped. At zoom 2 view X 30 is at sx 112, past the small view's 110 and well
// inside the large view.
TEST_F(RenderTest, ATriangleIsDrawnOnlyWithEveryCornerInTheWindow) {
  const model::ModelPoint out = AtView(30, 0, 0);
  const model::ModelPoint in[3] = {AtView(-10, -10, 0), AtView(10, -10, 0), AtView(0, 10, 0)};
  for (int moved = -1; moved < 3; ++moved) {
    for (const bool large : {false, true}) {
      Reset();
      view_.ShowPoints = false;
      view_.ZoomFactor = 2.0;
      int corner[3];
      for (int k = 0; k < 3; ++k) corner[k] = AddPoint(model_, k == moved ? out : in[k]);
      AddTriangle(model_, corner[0], corner[1], corner[2], 40);
      Render(large);
      const bool drawn = moved == -1 || large;
      EXPECT_EQ(Holding(*screen_, 1).empty(), !drawn) << "corner " << moved << " large " << large;
      EXPECT_EQ(shades_.count, drawn ? 1 : 0) << "corner " << moved << " large " << large;
      EXPECT_EQ(pick_.DepthOrder[1], 1);
    }
  }
}

TEST_F(RenderTest, AtMost255TrianglesAreRenderedWhateverTheCount) {
  for (const int count : {256, 300, SHRT_MAX}) {
    Reset();
    view_.ShowPoints = false;
    roles_.ColourBlack = 200;  // so that the clear is told from position 255
    const int a = AddPoint(model_, AtView(-10, -10, 0));
    const int b = AddPoint(model_, AtView(10, -10, 0));
    const int c = AddPoint(model_, AtView(0, 10, 0));
    for (int t = 1; t <= 256; ++t) AddTriangle(model_, a, b, c, 40);
    model_.TriangleCount = static_cast<std::int16_t>(count);
    Render(false);
    EXPECT_EQ(At(*screen_, 76, 50), 255) << count;  // equal keys: drawn in number order
    ExpectIdentityOrder(pick_, 0);
    EXPECT_EQ(platform::DacRead(0), dac_before_[0]);
    EXPECT_NE(platform::DacRead(255), dac_before_[255]);
  }
}

TEST_F(RenderTest, ANegativeTriangleCountRendersNothing) {
  view_.ShowPoints = false;
  AddViewTriangle(model_, 0, 0, 0, 10);
  model_.TriangleCount = -4;
  Render(false);
  EXPECT_EQ(Holding(*screen_, kBlack), Box(19, 0, 117, 98));
  ExpectIdentityOrder(pick_, 0);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(platform::DacRead(static_cast<std::uint8_t>(i)), dac_before_[i]) << i;
  }
}

TEST_F(RenderTest, ATriangleWithACornerOutsideThePointTableIsNeverDrawn) {
  view_.ShowPoints = false;
  const int a = AddPoint(model_, AtView(-10, -10, 0));
  const int b = AddPoint(model_, AtView(10, -10, 0));
  const int c = AddPoint(model_, AtView(0, 10, 0));
  AddTriangle(model_, 0, a, b, 10);    // slot 0 is never a point
  AddTriangle(model_, a, b, 300, 11);  // past the table
  AddTriangle(model_, a, 65535, c, 12);
  AddTriangle(model_, a, b, c, 13);  // depth 0, like the key the others are given
  Render(false);
  ExpectIdentityOrder(pick_, 0);
  for (const std::uint8_t p : {1, 2, 3}) {
    EXPECT_TRUE(Holding(*screen_, p).empty()) << int{p};
    EXPECT_EQ(platform::DacRead(p), dac_before_[p]) << int{p};
  }
  EXPECT_EQ(At(*screen_, 76, 50), 4);
}

TEST_F(RenderTest, AnglesOutsideTheTablesDrawAsTheirDegreeInOneTurn) {
  AddViewTriangle(model_, -20, 0, 5, 10);
  AddViewTriangle(model_, 20, 10, -5, 11);
  AddPoint(model_, {30, 70, 20});
  view_.AngleX = INT_MAX;  // 127 in one turn
  view_.AngleY = INT_MIN;  // 232
  view_.AngleZ = -400;     // 320
  Render(false);
  const auto outside = std::make_unique<platform::PixelFrame>(*screen_);
  const render::PickTables outside_pick = pick_;
  const model::Model same = model_;
  Reset();
  model_ = same;
  view_.AngleX = 127;
  view_.AngleY = 232;
  view_.AngleZ = 320;
  Render(false);
  EXPECT_EQ(*screen_, *outside);
  EXPECT_EQ(pick_.DepthOrder, outside_pick.DepthOrder);
  EXPECT_EQ(pick_.PointPickMap, outside_pick.PointPickMap);
}

TEST_F(RenderTest, AZoomThatIsNotANumberDrawsNothingButTheClear) {
  for (const double zoom :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
    Reset();
    AddViewTriangle(model_, 0, 0, 0, 10);
    view_.ZoomFactor = zoom;
    Render(false);
    EXPECT_EQ(Holding(*screen_, kBlack), Box(19, 0, 117, 98)) << zoom;
    ExpectBlankMap(pick_);
    EXPECT_EQ(platform::DacRead(1), dac_before_[1]) << zoom;
  }
}

}  // namespace
}  // namespace render_test
