// RenderModel against the render procedure as it is written down, step by step, on random
// models: each vertex transformed where the triangle asks for it (with the library's rounding),
// the positions exchanged whole by the plain exchange sort, every fill row divided out, every
// line stepped with its branch, every DAC entry set one by one. Frames, DAC and pick tables must
// be the same, for shaded and wireframe pictures in both sizes, with points shown or not, at
// any angles and zooms, with counts and corners outside the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>

#include "render/render_model.h"
#include "render/view_transform.h"
#include "render_test_model.h"
#include "screen/glyph.h"
#include "screen/screen.h"
#include "tests/screen/written_fill.h"
#include "tests/screen/written_line.h"

namespace render_test {
namespace {

using Frame = platform::PixelFrame;
using Dac = std::array<platform::DacEntry, 256>;

// Whole-number view coordinates. The members start at zero, so a vertex that is never transformed
// still has a defined depth for the sort.
struct View3 {
  int X = 0, Y = 0, Z = 0;
};

// Centres the point, then turns it about Y, Z and X in that order, rounding to whole units after
// each turn. The rounded result of one turn feeds the next, so merging the turns into one matrix,
// or rounding only at the end, would give other coordinates for some points.
View3 WrittenViewCoordinates(const model::ModelPoint& p, const render::ViewState& view,
                             const render::TrigTables& trig) {
  // The tables begin at -30 degrees, hence the + 30: TableIndex yields -30 to 390, which lands on
  // entries 0 to 420.
  const auto sin_of = [&trig](double a) {
    return trig.SinTable[static_cast<std::size_t>(render::TableIndex(a) + 30)];
  };
  const auto cos_of = [&trig](double a) {
    return trig.CosTable[static_cast<std::size_t>(render::TableIndex(a) + 30)];
  };
  // The absolute value folds x and y above 99 back: x = 120 gives 21 − 50 = −29, the same as x =
  // 78. z is only shifted, never folded.
  const double x0 = std::abs(99 - p.x) - 50, y0 = std::abs(99 - p.y) - 50, z0 = p.z - 50;
  const double sa = sin_of(view.AngleY), ca = cos_of(view.AngleY);
  const double x1 = std::round(ca * x0 - sa * z0), z1 = std::round(sa * x0 + ca * z0);
  const double sb = sin_of(view.AngleZ), cb = cos_of(view.AngleZ);
  const double x2 = std::round(cb * x1 + sb * y0), y2 = std::round(cb * y0 - sb * x1);
  const double sc = sin_of(view.AngleX), cc = cos_of(view.AngleX);
  const double z3 = std::round(cc * z1 - sc * y2), y3 = std::round(sc * z1 + cc * y2);
  return {static_cast<int>(x2), static_cast<int>(y3), static_cast<int>(z3)};
}

// Drops a pixel outside the 320 × 200 frame; without the test an x of 320 would land in column 0
// of the next row.
void WrittenPutPixel(int x, int y, std::uint8_t colour, Frame& frame) {
  if (x >= 0 && x < 320 && y >= 0 && y < 200) frame[static_cast<std::size_t>(y * 320 + x)] = colour;
}

using screentest::WrittenDrawLine;

using screentest::WrittenFillQuad;

// Passes the four corners in order round the outline, so the clears go through the same written
// fill as the triangles.
void WrittenFilledRect(int x1, int y1, int x2, int y2, std::uint8_t colour, Frame& frame) {
  WrittenFillQuad({{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}}, colour, frame);
}

// One place in the drawing order. It carries its own copy of the triangle record, so that after
// the exchanges the colour can be read without going back through DepthOrder.
struct Position {
  std::array<View3, 3> vertex{};
  double key = 0;
  model::ModelTriangle record{};
  bool drawable = true;
};

// The render in the order it is written down, one plain step after another: the clear, each
// triangle's corners transformed, the exchange sort by depth, the fills or wireframe lines far
// to near with their shades, the points and their pick map, then the DAC. Kept this slow and
// literal so that a fast path of RenderModel that strays shows as a difference; with the limits
// the renderer documents for counts and corners (docs/renderer.md).
void WrittenRender(const model::Model& model, const render::ViewState& view, bool large,
                   const render::TrigTables& trig, const screen::Palette& default_palette,
                   const model::ColourRoles& roles, const screen::GlyphTable& glyphs, Frame& back,
                   Frame& visible, render::PickTables& pick, Dac& dac) {
  // The centre sets where view (0, 0) lands. The point window and the pick map further down use
  // fixed bounds, so the larger size does not simply scale them.
  const double cx = large ? 100.0 : 76.0, cy = large ? 100.0 : 50.0;
  // At most 255, because a position number becomes a byte-sized colour index and position 0 is not
  // used. A count of 256 therefore leaves the last triangle out, and a negative count draws none.
  const int count = std::clamp<int>(model.TriangleCount, 0, 255);
  for (int k = 0; k < 256; ++k) pick.DepthOrder[static_cast<std::size_t>(k)] = k;
  for (auto& column : pick.PointPickMap) column.fill(-1);
  // Starts from the old screen, so whatever the clear and the drawing leave alone is still there
  // when the frame is copied back at the end.
  back = visible;
  if (!large) WrittenFilledRect(19, 0, 118, 98, roles.ColourBlack, back);

  std::array<Position, 256> pos{};
  for (int t = 1; t <= count; ++t) {
    Position& p = pos[static_cast<std::size_t>(t)];
    p.record = model.TriangleTable[static_cast<std::size_t>(t)];
    const std::uint16_t corners[3] = {p.record.corner1, p.record.corner2, p.record.corner3};
    // All three corners are checked before any is transformed. One bad corner leaves every vertex
    // at zero and the key at 0, but the triangle still takes part in the sort and uses up a
    // position, which shifts the colour indexes of those after it.
    for (int k = 0; k < 3; ++k) {
      if (corners[k] < 1 || corners[k] > 256) p.drawable = false;
    }
    for (int k = 0; k < 3; ++k) {
      if (p.drawable) {
        p.vertex[static_cast<std::size_t>(k)] =
            WrittenViewCoordinates(model.PointTable[corners[k]], view, trig);
      }
    }
    // The negated mean depth: corners at Z 50 give −50 and corners at Z −50 give 50. Sorting by
    // falling key thus puts the smallest Z first.
    p.key = -(p.vertex[0].Z + p.vertex[1].Z + p.vertex[2].Z) / 3.0;
  }
  // The exact exchange order matters because this sort is not stable. With keys 1, 1, 2 the first
  // pass swaps triangles 1 and 3, giving 3, 2, 1, where a stable sort would give 3, 1, 2.
  // DepthOrder and the colour indexes would both show the difference.
  for (int i = 1; i <= count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      if (pos[static_cast<std::size_t>(i)].key < pos[static_cast<std::size_t>(j)].key) {
        std::swap(pos[static_cast<std::size_t>(i)], pos[static_cast<std::size_t>(j)]);
        std::swap(pick.DepthOrder[static_cast<std::size_t>(i)],
                  pick.DepthOrder[static_cast<std::size_t>(j)]);
      }
    }
  }
  if (large) WrittenFilledRect(0, 0, 199, 199, roles.ColourBlack, back);

  // The small window leaves out its left and bottom edges but takes in its right and top ones,
  // while the large one takes in all four. Any comparison with NaN is false, so such a position
  // counts as outside.
  const auto in_triangle_window = [large](double sx, double sy) {
    return large ? (sx >= 0 && sx <= 200 && sy >= 0 && sy <= 200)
                 : (sx > 10 && sx <= 110 && sy >= 0 && sy < 100);
  };
  std::array<std::array<int, 3>, 256> shade{};
  std::array<bool, 256> shaded{};
  for (int p = 1; p <= count; ++p) {
    const Position& at = pos[static_cast<std::size_t>(p)];
    if (!at.drawable) continue;
    double sx[3], sy[3];
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      // The grouping of the products is part of the result: floating-point multiplication is not
      // associative, and a last-bit difference can move a truncated pixel or cross a window edge.
      sx[k] = (at.vertex[static_cast<std::size_t>(k)].X * 0.6) * view.ZoomFactor + cx;
      sy[k] = (at.vertex[static_cast<std::size_t>(k)].Y * 0.6) * view.ZoomFactor + cy;
      inside = inside && in_triangle_window(sx[k], sy[k]);
    }
    // A triangle with one corner outside is dropped whole, not clipped, and its DAC entry stays as
    // it was.
    if (!inside) continue;
    int px[3], py[3];
    for (int k = 0; k < 3; ++k) {
      px[k] = static_cast<int>(sx[k]);
      py[k] = static_cast<int>(sy[k]);
    }
    // Lines use a fixed colour instead of the position number, so this path leaves before the
    // shading and a wireframe picture changes no DAC entry.
    if (view.WireframeMode) {
      WrittenDrawLine(px[0], py[0], px[1], py[1], roles.ColourRed, back);
      WrittenDrawLine(px[1], py[1], px[2], py[2], roles.ColourRed, back);
      WrittenDrawLine(px[2], py[2], px[0], py[0], roles.ColourRed, back);
      continue;
    }
    // The first corner is repeated to close the triangle as a quad. The pixels hold the position
    // p, not the triangle's own colour; that colour only reaches the screen through DAC entry p.
    WrittenFillQuad({{{px[0], py[0]}, {px[1], py[1]}, {px[2], py[2]}, {px[0], py[0]}}},
                    static_cast<std::uint8_t>(p), back);
    const screen::PaletteEntry& c = default_palette[at.record.colour];
    const std::uint8_t components[3] = {c.red, c.green, c.blue};
    for (int k = 0; k < 3; ++k) {
      // Larger Z is brighter. For a component of 63, key −50 gives 150 · 63 / 200 = 47.25, so 47,
      // and key 50 gives 15.75, so 16. The clamp matters for components above 63: 255 at key −50
      // would be 191 and becomes 63.
      const double v = std::round(std::abs(at.key - 100.0) * components[k] / 200.0);
      shade[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)] =
          static_cast<int>(std::clamp(v, 0.0, 63.0));
    }
    shaded[static_cast<std::size_t>(p)] = true;
  }

  if (view.ShowPoints) {
    const int points = std::clamp<int>(model.PointCount, 0, 256);
    for (int j = 1; j <= points; ++j) {
      const View3 v =
          WrittenViewCoordinates(model.PointTable[static_cast<std::size_t>(j)], view, trig);
      const double sx = (v.X * 0.6) * view.ZoomFactor + cx;
      const double sy = (v.Y * 0.6) * view.ZoomFactor + cy;
      // The same bounds serve both sizes, although the large centre is at (100, 100).
      if (!(sx >= 18 && sx <= 118 && sy >= 0 && sy <= 100)) continue;
      WrittenPutPixel(static_cast<int>(sx), static_cast<int>(sy), roles.ColourWhite, back);
      // For both sizes w comes to sx − 10. h equals sy in the small view but sy − 50 in the large
      // one, so large-view points well above row 50 are plotted without being recorded.
      const double w = (v.X * 0.6) * view.ZoomFactor + 50 + cx - 60;
      const double h = (v.Y * 0.6) * view.ZoomFactor + 50;
      const double u = std::trunc(w), t = std::trunc(h);
      if (u >= 0 && u <= 99 && t >= 0 && t <= 99) {
        // Points run in rising order and overwrite the cell, so the highest number wins.
        pick.PointPickMap[static_cast<std::size_t>(u)][static_cast<std::size_t>(t)] =
            static_cast<std::int16_t>(j);
      }
      // Tests w before truncation: 99.6 is recorded in column 99 and still raises the marker. Rows
      // outside the map raise none.
      if (w < 0 || w > 99) {
        screen::DrawGlyph('O', 200, 50, roles.ColourWhite, roles.ColourBlack, glyphs, back);
      }
    }
  }

  for (int p = 1; p <= count; ++p) {
    if (!shaded[static_cast<std::size_t>(p)]) continue;
    const auto& s = shade[static_cast<std::size_t>(p)];
    dac[static_cast<std::size_t>(p)] = {static_cast<std::uint8_t>(s[0] & 63),
                                        static_cast<std::uint8_t>(s[1] & 63),
                                        static_cast<std::uint8_t>(s[2] & 63)};
  }
  visible = back;
}

// Mostly 0 to 99, sometimes −150 to 249 to reach the fold, and now and then any 16-bit value.
std::int16_t RandomCoordinate(std::mt19937& rng) {
  const unsigned kind = rng() % 20;
  if (kind < 17) return static_cast<std::int16_t>(rng() % 100);
  if (kind < 19) return static_cast<std::int16_t>(static_cast<int>(rng() % 400) - 150);
  return static_cast<std::int16_t>(static_cast<int>(rng() % 65536) - 32768);
}

// Mostly whole degrees of one turn, then the full table range −30 to 390, then far-off half
// degrees, and last NaN, which TableIndex turns into 0.
double RandomAngle(std::mt19937& rng) {
  const unsigned kind = rng() % 20;
  if (kind < 16) return static_cast<double>(rng() % 360);
  if (kind < 18) return static_cast<double>(static_cast<int>(rng() % 421) - 30);
  if (kind < 19) return static_cast<double>(static_cast<int>(rng() % 100000) - 50000) + 0.5;
  return std::numeric_limits<double>::quiet_NaN();
}

TEST_F(RenderTest, RandomModelsRenderAsWritten) {
  // The fixed seed repeats the same sequence of cases on each run, so a reported case number can
  // be found again.
  std::mt19937 rng(19931222);
  auto want_back = std::make_unique<Frame>();
  auto want_visible = std::make_unique<Frame>();
  render::PickTables want_pick;
  for (int c = 0; c < 1500; ++c) {
    Reset();
    // A background with every index, so that what is left alone shows.
    for (std::size_t k = 0; k < screen_->size(); ++k)
      (*screen_)[k] = static_cast<std::uint8_t>(rng());
    // Each random entry goes into both this array and the real DAC, so the two start equal and
    // entries that a render must leave alone can be compared too.
    Dac dac{};
    for (int i = 0; i < 256; ++i) {
      dac[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(rng() % 64),
                                          static_cast<std::uint8_t>(rng() % 64),
                                          static_cast<std::uint8_t>(rng() % 64)};
      const platform::DacEntry& e = dac[static_cast<std::size_t>(i)];
      platform::DacWrite(static_cast<std::uint8_t>(i), e.red, e.green, e.blue);
      default_palette_[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(rng() % 64),
                                                       static_cast<std::uint8_t>(rng() % 64),
                                                       static_cast<std::uint8_t>(rng() % 256)};
    }
    const int points = static_cast<int>(rng() % 257);
    model_.PointCount = static_cast<std::int16_t>(rng() % 50 == 0 ? 300 : points);
    // Fills the whole table whatever the count, since a count of 300 is cut to 256 and corners are
    // checked against the table, not against PointCount.
    for (int j = 1; j <= 256; ++j) {
      model_.PointTable[static_cast<std::size_t>(j)] = {
          RandomCoordinate(rng), RandomCoordinate(rng), RandomCoordinate(rng)};
    }
    const int triangles = static_cast<int>(rng() % 256);
    model_.TriangleCount = static_cast<std::int16_t>(rng() % 50 == 0 ? 256 : triangles);
    for (int t = 1; t <= 256; ++t) {
      model::ModelTriangle& tri = model_.TriangleTable[static_cast<std::size_t>(t)];
      // About one corner in a hundred is 0 or 257 to 265, just outside the table. The max avoids a
      // remainder by zero when there are no points; the corner is then 1.
      const auto corner = [&rng, points]() -> std::uint16_t {
        if (rng() % 100 == 0)
          return static_cast<std::uint16_t>(rng() % 2 == 0 ? 0 : 257 + rng() % 9);
        return static_cast<std::uint16_t>(1 + rng() % static_cast<unsigned>(std::max(points, 1)));
      };
      tri.corner1 = corner();
      tri.corner2 = corner();
      tri.corner3 = corner();
      tri.colour = static_cast<std::uint8_t>(rng());
    }
    view_.AngleX = RandomAngle(rng);
    view_.AngleY = RandomAngle(rng);
    view_.AngleZ = RandomAngle(rng);
    const double zooms[] = {1.0, 2.0, 0.5, 3.7, 0.0, -1.0};
    // Zoom 0 collapses the model onto the centre, a negative zoom mirrors it, and 3.7 pushes many
    // corners out of the window.
    view_.ZoomFactor = zooms[rng() % std::size(zooms)];
    view_.WireframeMode = rng() % 3 == 0;
    view_.ShowPoints = rng() % 3 != 0;
    const bool large = rng() % 2 == 0;

    *want_back = *back_;
    *want_visible = *screen_;
    // The copies must be taken before Render runs, because it draws into these same frames and
    // tables.
    want_pick = pick_;
    WrittenRender(model_, view_, large, trig_, default_palette_, roles_, glyphs_, *want_back,
                  *want_visible, want_pick, dac);
    Render(large);

    ASSERT_TRUE(*screen_ == *want_visible) << "case " << c;
    ASSERT_TRUE(*back_ == *want_back) << "case " << c;
    ASSERT_EQ(pick_.DepthOrder, want_pick.DepthOrder) << "case " << c;
    ASSERT_TRUE(pick_.PointPickMap == want_pick.PointPickMap) << "case " << c;
    // Checks all 256 entries, so a shade written for a triangle that was not drawn is caught as
    // well.
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(platform::DacRead(static_cast<std::uint8_t>(i)), dac[static_cast<std::size_t>(i)])
          << "case " << c << ", DAC entry " << i;
    }
  }
}

}  // namespace
}  // namespace render_test
