// Hidden surfaces by drawing order alone: the triangles are exchange-sorted by mean depth and
// painted far to near. Shading costs nothing per pixel: each drawing position is its own palette
// index, and its colour is one palette entry, handed back for the caller to load. Each point is
// turned and placed on the screen once per render, however many triangles share it.
#include "render/render_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "render/depth_sort.h"
#include "render/view_transform.h"
#include "screen/glyph.h"
#include "screen/screen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

namespace {

// Every point's view coordinates, screen position, pixel and whether a triangle corner there
// lies in the triangle window, computed once per render for every point a triangle or the
// point plot can ask for; kept column by column, so one loop fills them in vector lanes.
struct PointViews {
  std::array<int, model::kPointSlots> X, Y, Z;
  std::array<double, model::kPointSlots> sx, sy;
  // The pixel (trunc sx, trunc sy), meaningful only in the window.
  std::array<std::int16_t, model::kPointSlots> x, y;
  std::array<std::uint8_t, model::kPointSlots> in_window;
};

// What a drawing position needs of its triangle, kept by triangle number; the sort moves only
// keys and DepthOrder, and position p draws triangle DepthOrder[p].
struct TriangleCorners {
  std::array<std::uint16_t, 3> corner;
  std::uint8_t colour;
  bool drawable;  // its corners name points of the table
};
using Triangles = std::array<TriangleCorners, 256>;

bool CornerInTable(std::uint16_t corner) {
  return corner >= 1 && corner < model::kPointSlots;
}

// Toward zero; callers pass only positions a window test has bounded.
std::int16_t Pixel(double v) {
  return static_cast<std::int16_t>(v);
}

// Reads the triangles' corners and colours; returns the highest point any drawable one names.
int ReadTriangles(const model::Model& model, int count, Triangles& triangles) {
  int highest = 0;
  for (int t = 1; t <= count; ++t) {
    TriangleCorners& tri = triangles[static_cast<std::size_t>(t)];
    const model::ModelTriangle& record = model.TriangleTable[static_cast<std::size_t>(t)];
    tri.corner = {record.corner1, record.corner2, record.corner3};
    tri.colour = record.colour;
    tri.drawable = std::all_of(tri.corner.begin(), tri.corner.end(), CornerInTable);
    if (tri.drawable)
      highest = std::max({highest, int{tri.corner[0]}, int{tri.corner[1]}, int{tri.corner[2]}});
  }
  return highest;
}

// One point's columns.
void PlacePoint(std::size_t i, const ViewCoordinates& v, const ScreenPosition& s, bool large_view,
                PointViews& points) {
  points.X[i] = v.X;
  points.Y[i] = v.Y;
  points.Z[i] = v.Z;
  points.sx[i] = s.sx;
  points.sy[i] = s.sy;
  points.in_window[i] = InTriangleWindow(s, large_view);
  // The window bounds the position, so truncating it to a pixel is safe there.
  if (points.in_window[i]) {
    points.x[i] = Pixel(s.sx);
    points.y[i] = Pixel(s.sy);
  }
}

#if defined(__SSE2__)
// ToViewCoordinates and ToScreen for points i and i + 1 at once, in the two lanes of 16-byte
// registers: each lane makes the scalar procedure's operations in its order, so the values are
// the same. The rounding adds the largest double below a half with the value's sign (a −0
// gets the negative one, which truncates to the same 0) and truncates.
void PlaceTwoPoints(std::size_t i, const model::Model& model, const ViewTurns& turns, double zoom,
                    bool large_view, PointViews& points) {
  const model::ModelPoint& p = model.PointTable[i];
  const model::ModelPoint& q = model.PointTable[i + 1];
  const auto centred = [](int a, int b) {
    return _mm_setr_pd(std::abs(99 - a) - 50, std::abs(99 - b) - 50);
  };
  const __m128d x0 = centred(p.x, q.x);
  const __m128d y0 = centred(p.y, q.y);
  const __m128d z0 = _mm_setr_pd(p.z - 50, q.z - 50);
  const __m128d sign = _mm_set1_pd(-0.0);
  const __m128d half = _mm_set1_pd(kJustBelowHalf);
  const auto nearest = [&](__m128d v) {
    const __m128d toward = _mm_or_pd(_mm_and_pd(v, sign), half);
    return _mm_cvtepi32_pd(_mm_cvttpd_epi32(_mm_add_pd(v, toward)));
  };
  const auto times = [](double k, __m128d v) { return _mm_mul_pd(_mm_set1_pd(k), v); };
  const Turn& a = turns.about_y;
  const __m128d x1 = nearest(_mm_sub_pd(times(a.cos, x0), times(a.sin, z0)));
  const __m128d z1 = nearest(_mm_add_pd(times(a.sin, x0), times(a.cos, z0)));
  const Turn& b = turns.about_z;
  const __m128d x2 = nearest(_mm_add_pd(times(b.cos, x1), times(b.sin, y0)));
  const __m128d y2 = nearest(_mm_sub_pd(times(b.cos, y0), times(b.sin, x1)));
  const Turn& c = turns.about_x;
  const __m128d z3 = nearest(_mm_sub_pd(times(c.cos, z1), times(c.sin, y2)));
  const __m128d y3 = nearest(_mm_add_pd(times(c.sin, z1), times(c.cos, y2)));

  const ViewCentre centre = CentreOf(large_view);
  const __m128d scale = _mm_set1_pd(0.6), zoom_factor = _mm_set1_pd(zoom);
  const __m128d sx =
      _mm_add_pd(_mm_mul_pd(_mm_mul_pd(x2, scale), zoom_factor), _mm_set1_pd(centre.x));
  const __m128d sy =
      _mm_add_pd(_mm_mul_pd(_mm_mul_pd(y3, scale), zoom_factor), _mm_set1_pd(centre.y));
  alignas(16) double xs[2], ys[2], zs[2], sxs[2], sys[2];
  _mm_store_pd(xs, x2);
  _mm_store_pd(ys, y3);
  _mm_store_pd(zs, z3);
  _mm_store_pd(sxs, sx);
  _mm_store_pd(sys, sy);
  for (std::size_t k = 0; k < 2; ++k) {
    PlacePoint(i + k, {static_cast<int>(xs[k]), static_cast<int>(ys[k]), static_cast<int>(zs[k])},
               {sxs[k], sys[k]}, large_view, points);
  }
}
#endif

// Points 1…last, each turned and placed once: the same values a transform per corner gives.
void TransformPoints(const model::Model& model, int last, const render::ViewState& view,
                     bool large_view, const render::TrigTables& trig, PointViews& points) {
  const ViewTurns turns = TurnsOf(view.AngleX, view.AngleY, view.AngleZ, trig);
#if defined(__SSE2__)
  // In pairs; the last pair of an odd count also places the next slot, which is still in the
  // table (a count of 255 ends with slot 256).
  for (int j = 1; j <= last; j += 2) {
    PlaceTwoPoints(static_cast<std::size_t>(j), model, turns, view.ZoomFactor, large_view, points);
  }
#else
  for (int j = 1; j <= last; ++j) {
    const ViewCoordinates v =
        ToViewCoordinates(model.PointTable[static_cast<std::size_t>(j)], turns);
    PlacePoint(static_cast<std::size_t>(j), v, ToScreen(v.X, v.Y, view.ZoomFactor, large_view),
               large_view, points);
  }
#endif
}

void DepthKeysOf(int count, const Triangles& triangles, const PointViews& points, DepthKeys& keys) {
  for (int t = 1; t <= count; ++t) {
    const TriangleCorners& tri = triangles[static_cast<std::size_t>(t)];
    // A triangle that cannot be drawn has its corners at view Z 0, so its key is 0.
    int z_sum = 0;
    if (tri.drawable) {
      for (const std::uint16_t c : tri.corner) z_sum += points.Z[c];
    }
    keys[static_cast<std::size_t>(t)] = -z_sum;
  }
}

// The positions to draw, in drawing order: each as its corners' pixels in the palette index of
// its position (which is also the DAC entry its shade goes to), and its triangle's colour.
struct DrawList {
  int count = 0;
  std::array<screen::ScreenTriangle, 256> at;
  std::array<std::uint8_t, 256> colour;
};

// The positions to draw, in drawing order: drawable, and every corner in the window. Gathered in
// a loop of their own, so the lookups from position to triangle to points run ahead freely.
void ListDrawn(int count, const Triangles& triangles, const DepthTable& order,
               const PointViews& points, DrawList& list) {
  for (int p = 1; p <= count; ++p) {
    const TriangleCorners& tri = triangles[order[static_cast<std::size_t>(p)]];
    if (!tri.drawable) continue;
    const auto [a, b, c] = tri.corner;
    if (!(points.in_window[a] && points.in_window[b] && points.in_window[c])) continue;
    const auto k = static_cast<std::size_t>(list.count++);
    list.at[k] = {points.x[a],
                  points.y[a],
                  points.x[b],
                  points.y[b],
                  points.x[c],
                  points.y[c],
                  static_cast<std::uint8_t>(p)};
    list.colour[k] = tri.colour;
  }
}

void DrawTriangles(const DrawList& list, const render::ViewState& view,
                   const model::ColourRoles& roles, platform::PixelFrame& frame) {
  const std::span<const screen::ScreenTriangle> drawn(list.at.data(),
                                                      static_cast<std::size_t>(list.count));
  if (view.WireframeMode) {
    screen::OutlineTriangles(drawn, roles.ColourRed, frame);
  } else {
    screen::FillTriangles(drawn, frame);
  }
}

// Each filled position's colour dimmed by its depth key k = −(Z1 + Z2 + Z3) / 3:
// round(|k − 100| · c / 200) for each component c, held at the DAC's 63. |k − 100| / 200 runs
// from about 0.065 (far) to 0.935 (near) for model coordinates 0–99; stranger coordinates are
// held at full intensity instead of wrapping. The value is never negative, and far below 2^31
// for any 16-bit coordinates, so the half can always be added: the largest double below it, as
// NearestWhole adds it. The loop over the positions is plain arithmetic the compiler runs in
// vector lanes, each lane's operations those of the scalar procedure.
screen::PaletteChanges ShadesOf(const DrawList& filled, const DepthKeys& keys,
                                const screen::Palette& default_palette) {
  // Each position's key and colour laid out in columns first, so the loop below has no lookup.
  std::array<std::int32_t, 256> key_sum;
  std::array<std::array<double, 256>, 3> base;
  for (int k = 0; k < filled.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    key_sum[i] = keys[filled.at[i].colour];
    const screen::PaletteEntry& entry = default_palette[filled.colour[i]];
    base[0][i] = entry.red;
    base[1][i] = entry.green;
    base[2][i] = entry.blue;
  }
  std::array<std::array<std::uint8_t, 256>, 3> out;
  for (std::size_t c = 0; c < 3; ++c) {
    for (int k = 0; k < filled.count; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const double key = key_sum[i] / 3.0;
      const double v = std::abs(key - 100.0) * base[c][i] / 200.0 + kJustBelowHalf;
      out[c][i] = static_cast<std::uint8_t>(static_cast<int>(std::min(v, 63.0)));
    }
  }
  screen::PaletteChanges shades;
  shades.count = filled.count;
  for (int k = 0; k < filled.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    shades.at[i] = {filled.at[i].colour, {out[0][i], out[1][i], out[2][i]}};
  }
  return shades;
}

void DrawPoints(const model::Model& model, const render::ViewState& view, bool large_view,
                const model::ColourRoles& roles, const screen::GlyphTable& glyphs,
                const PointViews& points, platform::PixelFrame& frame, PickMap& map) {
  const int count = std::clamp<int>(model.PointCount, 0, model::kPointSlots - 1);
  const ViewCentre centre = CentreOf(large_view);
  bool marked = false;
  for (int j = 1; j <= count; ++j) {
    const auto i = static_cast<std::size_t>(j);
    const ScreenPosition s{points.sx[i], points.sy[i]};
    if (!InPointWindow(s)) continue;
    screen::PutPixel(Pixel(s.sx), Pixel(s.sy), roles.ColourWhite, frame);
    // The map covers the small view's x 10–109, y 0–99, whichever view is drawn.
    const double w = (points.X[i] * 0.6) * view.ZoomFactor + 50 + centre.x - 60;
    const double h = (points.Y[i] * 0.6) * view.ZoomFactor + 50;
    // trunc w and trunc h lie in 0–99 exactly when w and h lie in (−1, 100).
    if (w > -1.0 && w < 100.0 && h > -1.0 && h < 100.0) {
      map[static_cast<std::size_t>(w)][static_cast<std::size_t>(h)] = static_cast<std::int16_t>(j);
    }
    // A shown point beyond the map's columns is marked.
    marked = marked || w < 0 || w > 99;
  }
  // The marker sets every pixel of its cell, and the points (x 18–118) never reach it, so
  // drawing it once after them leaves what drawing it for each such point would.
  if (marked) screen::DrawGlyph('O', 200, 50, roles.ColourWhite, roles.ColourBlack, glyphs, frame);
}

}  // namespace

screen::PaletteChanges RenderModel(const model::Model& model, const render::ViewState& view,
                                   bool large_view, const render::TrigTables& trig,
                                   const screen::Palette& default_palette,
                                   const model::ColourRoles& roles,
                                   const screen::GlyphTable& glyphs,
                                   platform::PixelFrame& back_buffer, platform::PixelFrame& visible,
                                   PickTables& pick) {
  // A triangle's drawing position is its palette index, so no more than a model holds are drawn.
  const int count = std::clamp<int>(model.TriangleCount, 0, model::kMaxTriangles);

  pick.DepthOrder = IdentityDepthOrder();
  for (auto& column : pick.PointPickMap) column.fill(kNoPoint);

  // The picture is drawn straight onto the screen and then copied to the back buffer: nothing
  // shows the screen while a render runs (the frame is presented between polls), so both end
  // as drawing off screen and copying back once leaves them, with one copy instead of two.
  platform::PixelFrame& frame = visible;
  if (!large_view) screen::DrawRect(19, 0, 118, 98, roles.ColourBlack, true, frame);

  Triangles triangles;
  const int highest_corner = ReadTriangles(model, count, triangles);
  const int point_count = std::clamp<int>(model.PointCount, 0, model::kPointSlots - 1);
  PointViews points;
  TransformPoints(model, std::max(highest_corner, view.ShowPoints ? point_count : 0), view,
                  large_view, trig, points);
  DepthKeys keys;
  DepthKeysOf(count, triangles, points, keys);
  ExchangeSort(count, keys, pick.DepthOrder);

  if (large_view) screen::DrawRect(0, 0, 199, 199, roles.ColourBlack, true, frame);

  DrawList list;
  ListDrawn(count, triangles, pick.DepthOrder, points, list);
  DrawTriangles(list, view, roles, frame);
  if (view.ShowPoints) {
    DrawPoints(model, view, large_view, roles, glyphs, points, frame, pick.PointPickMap);
  }
  back_buffer = visible;
  // A wireframe picture fills nothing, so it has no shade.
  if (view.WireframeMode) return {};
  return ShadesOf(list, keys, default_palette);
}

}  // namespace render
