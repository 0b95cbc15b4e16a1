// Hidden surfaces by drawing order alone: the triangles are exchange-sorted by mean depth and
// painted far to near into the back buffer. Shading costs nothing per pixel: each drawing
// position is its own palette index, and its colour is set once through the DAC. Each point is
// turned and placed on the screen once per render, however many triangles share it.
#include "render/render_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "render/depth_sort.h"
#include "render/view_transform.h"
#include "screen/screen.h"
#include "shell/glyph.h"

namespace render {

namespace {

// A point's view coordinates and screen position, computed once per render the first time a
// triangle or the point plot asks for them.
struct PointView {
  ViewCoordinates v{};
  ScreenPosition s{};
};

class PointViews {
 public:
  PointViews(const model::Model& model, const shell::ViewState& view, bool large_view,
             const shell::TrigTables& trig)
      : model_(model),
        turns_(TurnsOf(view.AngleX, view.AngleY, view.AngleZ, trig)),
        zoom_(view.ZoomFactor),
        large_view_(large_view) {}

  const PointView& At(std::size_t point) {
    if (!done_[point]) {
      PointView& p = views_[point];
      p.v = ToViewCoordinates(model_.PointTable[point], turns_);
      p.s = ToScreen(p.v.X, p.v.Y, zoom_, large_view_);
      done_[point] = true;
    }
    return views_[point];
  }

 private:
  const model::Model& model_;
  ViewTurns turns_;
  double zoom_;
  bool large_view_;
  std::array<bool, model::kPointSlots> done_{};
  std::array<PointView, model::kPointSlots> views_;
};

// What a drawing position needs of its triangle, kept by triangle number; the sort moves only
// keys and DepthOrder, and position p draws triangle DepthOrder[p].
struct TriangleCorners {
  std::array<std::uint16_t, 3> corner;
  std::uint8_t colour;
  bool drawable;  // its corners name points of the table
};
using Triangles = std::array<TriangleCorners, 256>;

struct Shade {
  screen::PaletteEntry colour{};
  bool computed = false;
};

bool CornerInTable(std::uint16_t corner) {
  return corner >= 1 && corner < model::kPointSlots;
}

// Toward zero; callers pass only positions a window test has bounded.
std::int16_t Pixel(double v) {
  return static_cast<std::int16_t>(v);
}

std::uint8_t ShadeComponent(double key, std::uint8_t base) {
  // |k − 100| / 200 runs from about 0.065 (far) to 0.935 (near) for model coordinates 0–99;
  // stranger coordinates are held at the DAC's full intensity instead of wrapping. The value is
  // never negative, and far below 2^31 for any 16-bit coordinates.
  const int v = NearestWhole(std::abs(key - 100.0) * base / 200.0);
  return static_cast<std::uint8_t>(std::clamp(v, 0, 63));
}

void TransformTriangles(const model::Model& model, int count, PointViews& points,
                        Triangles& triangles, DepthKeys& keys) {
  for (int t = 1; t <= count; ++t) {
    TriangleCorners& tri = triangles[static_cast<std::size_t>(t)];
    const model::ModelTriangle& record = model.TriangleTable[static_cast<std::size_t>(t)];
    tri.corner = {record.corner1, record.corner2, record.corner3};
    tri.colour = record.colour;
    tri.drawable = std::all_of(tri.corner.begin(), tri.corner.end(), CornerInTable);
    // A triangle that cannot be drawn has its corners at view Z 0, so its key is 0.
    int z_sum = 0;
    if (tri.drawable) {
      for (const std::uint16_t c : tri.corner) z_sum += points.At(c).v.Z;
    }
    keys[static_cast<std::size_t>(t)] = -z_sum;
  }
}

void DrawTriangles(int count, const Triangles& triangles, const DepthKeys& keys,
                   const DepthTable& order, const shell::ViewState& view, bool large_view,
                   const screen::Palette& default_palette, const model::ColourRoles& roles,
                   PointViews& points, platform::PixelFrame& frame,
                   std::array<Shade, 256>& shades) {
  Shade last;
  std::int32_t last_sum = 0;
  std::uint8_t last_colour = 0;
  for (int p = 1; p <= count; ++p) {
    const TriangleCorners& tri = triangles[order[static_cast<std::size_t>(p)]];
    if (!tri.drawable) continue;
    const ScreenPosition s0 = points.At(tri.corner[0]).s;
    const ScreenPosition s1 = points.At(tri.corner[1]).s;
    const ScreenPosition s2 = points.At(tri.corner[2]).s;
    // The window bounds the positions, so truncating them to pixels is safe from here on.
    if (!TriangleInWindow(s0, s1, s2, large_view)) continue;
    const std::int16_t x1 = Pixel(s0.sx), y1 = Pixel(s0.sy);
    const std::int16_t x2 = Pixel(s1.sx), y2 = Pixel(s1.sy);
    const std::int16_t x3 = Pixel(s2.sx), y3 = Pixel(s2.sy);
    if (view.WireframeMode) {
      screen::DrawLine(x1, y1, x2, y2, roles.ColourRed, frame);
      screen::DrawLine(x2, y2, x3, y3, roles.ColourRed, frame);
      screen::DrawLine(x3, y3, x1, y1, roles.ColourRed, frame);
      continue;
    }
    screen::FillQuad(x1, y1, x2, y2, x3, y3, x1, y1, static_cast<std::uint8_t>(p), frame);
    Shade& shade = shades[static_cast<std::size_t>(p)];
    // A shade depends on the key and the colour alone, and the sort leaves equal keys side by
    // side, so a position often takes the last one's.
    const std::int32_t sum = keys[static_cast<std::size_t>(p)];
    if (!last.computed || sum != last_sum || tri.colour != last_colour) {
      const screen::PaletteEntry& base = default_palette[tri.colour];
      // −(Z1 + Z2 + Z3) / 3, the depth key.
      const double key = sum / 3.0;
      last.colour = {ShadeComponent(key, base.red), ShadeComponent(key, base.green),
                     ShadeComponent(key, base.blue)};
      last.computed = true;
      last_sum = sum;
      last_colour = tri.colour;
    }
    shade = last;
  }
}

void DrawPoints(const model::Model& model, const shell::ViewState& view, bool large_view,
                const model::ColourRoles& roles, const shell::GlyphTable& glyphs,
                PointViews& points, platform::PixelFrame& frame, PickMap& map) {
  const int count = std::clamp<int>(model.PointCount, 0, model::kPointSlots - 1);
  const ViewCentre centre = CentreOf(large_view);
  bool marked = false;
  for (int j = 1; j <= count; ++j) {
    const PointView& point = points.At(static_cast<std::size_t>(j));
    const ViewCoordinates& v = point.v;
    const ScreenPosition& s = point.s;
    if (!InPointWindow(s)) continue;
    screen::PutPixel(Pixel(s.sx), Pixel(s.sy), roles.ColourWhite, frame);
    // The map covers the small view's x 10–109, y 0–99, whichever view is drawn.
    const double w = (v.X * 0.6) * view.ZoomFactor + 50 + centre.x - 60;
    const double h = (v.Y * 0.6) * view.ZoomFactor + 50;
    // trunc w and trunc h lie in 0–99 exactly when w and h lie in (−1, 100).
    if (w > -1.0 && w < 100.0 && h > -1.0 && h < 100.0) {
      map[static_cast<std::size_t>(w)][static_cast<std::size_t>(h)] = static_cast<std::int16_t>(j);
    }
    // A shown point beyond the map's columns is marked.
    marked = marked || w < 0 || w > 99;
  }
  // The marker sets every pixel of its cell, and the points (x 18–118) never reach it, so
  // drawing it once after them leaves what drawing it for each such point would.
  if (marked) shell::DrawGlyph('O', 200, 50, roles.ColourWhite, roles.ColourBlack, glyphs, frame);
}

}  // namespace

void RenderModel(const model::Model& model, const shell::ViewState& view, bool large_view,
                 const shell::TrigTables& trig, const screen::Palette& default_palette,
                 const model::ColourRoles& roles, const shell::GlyphTable& glyphs,
                 platform::PixelFrame& back_buffer, platform::PixelFrame& visible,
                 PickTables& pick) {
  const int count = std::clamp<int>(model.TriangleCount, 0, kMaxRenderedTriangles);

  pick.DepthOrder = IdentityDepthOrder();
  for (auto& column : pick.PointPickMap) column.fill(kNoPoint);

  back_buffer = visible;
  if (!large_view) screen::DrawRect(19, 0, 118, 98, roles.ColourBlack, true, back_buffer);

  PointViews points(model, view, large_view, trig);
  Triangles triangles;
  DepthKeys keys;
  TransformTriangles(model, count, points, triangles, keys);
  ExchangeSort(count, keys, pick.DepthOrder);

  if (large_view) screen::DrawRect(0, 0, 199, 199, roles.ColourBlack, true, back_buffer);

  std::array<Shade, 256> shades{};
  DrawTriangles(count, triangles, keys, pick.DepthOrder, view, large_view, default_palette, roles,
                points, back_buffer, shades);
  if (view.ShowPoints) {
    DrawPoints(model, view, large_view, roles, glyphs, points, back_buffer, pick.PointPickMap);
  }

  for (int p = 1; p <= count; ++p) {
    const Shade& shade = shades[static_cast<std::size_t>(p)];
    if (!shade.computed) continue;
    screen::SetPaletteEntry(static_cast<std::uint8_t>(p), shade.colour.red, shade.colour.green,
                            shade.colour.blue);
  }

  // The small view draws only on rows 0–100 (its clear and triangles above row 100, its points
  // and the marker on or above it), and the rest of the back buffer is still the copy of the
  // screen made above, so only those rows are copied back.
  constexpr std::size_t kSmallViewRows = 101;
  const std::size_t changed = large_view ? back_buffer.size() : kSmallViewRows * screen::kWidth;
  std::copy_n(back_buffer.begin(), changed, visible.begin());
}

void RenderModel(shell::VekState& state, bool large_view) {
  if (!state.BackBuffer) state.BackBuffer = std::make_unique<platform::PixelFrame>();
  // The picture may be drawn over the cursor pixel: then what lies under the cursor now is the
  // new picture's, so a click that follows without a move names what is drawn there. Where the
  // picture left the cursor pixel alone the cursor stays painted and keeps what it covers.
  platform::PixelFrame& vga = screen::VgaFrame();
  shell::CursorState& c = state.cursor;
  const auto x = static_cast<std::int16_t>(c.CursorX + 10);
  const std::uint8_t cursor_pixel = screen::GetPixel(x, c.CursorY, vga);
  RenderModel(state.model, state.view, large_view, state.trig, state.palettes.DefaultPalette,
              state.roles, state.glyphs, *state.BackBuffer, vga, state.pick);
  const std::uint8_t now = screen::GetPixel(x, c.CursorY, vga);
  if (now != cursor_pixel) c.SavedPixel = now;
}

}  // namespace render
