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

// A point's view coordinates and screen position, and whether a triangle corner there lies in
// the triangle window, computed once per render for every point a triangle or the point plot
// can ask for.
struct PointView {
  ViewCoordinates v{};
  ScreenPosition s{};
  std::int16_t x = 0, y = 0;  // the pixel, (trunc sx, trunc sy), kept only in the window
  bool in_window = false;
};
using PointViews = std::array<PointView, model::kPointSlots>;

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
    if (tri.drawable) highest = std::max({highest, int{tri.corner[0]}, int{tri.corner[1]},
                                          int{tri.corner[2]}});
  }
  return highest;
}

// Points 1…last, each turned and placed once: the same values a transform per corner gives,
// in one loop without a branch per corner.
void TransformPoints(const model::Model& model, int last, const shell::ViewState& view,
                     bool large_view, const shell::TrigTables& trig, PointViews& points) {
  const ViewTurns turns = TurnsOf(view.AngleX, view.AngleY, view.AngleZ, trig);
  for (int j = 1; j <= last; ++j) {
    PointView& p = points[static_cast<std::size_t>(j)];
    p.v = ToViewCoordinates(model.PointTable[static_cast<std::size_t>(j)], turns);
    p.s = ToScreen(p.v.X, p.v.Y, view.ZoomFactor, large_view);
    p.in_window = InTriangleWindow(p.s, large_view);
    // The window bounds the position, so truncating it to a pixel is safe there.
    if (p.in_window) {
      p.x = Pixel(p.s.sx);
      p.y = Pixel(p.s.sy);
    }
  }
}

void DepthKeysOf(int count, const Triangles& triangles, const PointViews& points,
                 DepthKeys& keys) {
  for (int t = 1; t <= count; ++t) {
    const TriangleCorners& tri = triangles[static_cast<std::size_t>(t)];
    // A triangle that cannot be drawn has its corners at view Z 0, so its key is 0.
    int z_sum = 0;
    if (tri.drawable) {
      for (const std::uint16_t c : tri.corner) z_sum += points[c].v.Z;
    }
    keys[static_cast<std::size_t>(t)] = -z_sum;
  }
}

// The positions drawn filled, in drawing order, with what their shades are made of.
struct ShadeList {
  int count = 0;
  std::array<std::uint8_t, 256> position;
  std::array<std::int32_t, 256> key_sum;
  std::array<std::uint8_t, 256> colour;
};

// A position that is drawn: its corners' pixels, its number and its triangle's colour.
struct Drawn {
  std::array<std::int16_t, 6> xy;
  std::uint8_t position;
  std::uint8_t colour;
};
struct DrawList {
  int count = 0;
  std::array<Drawn, 256> at;
};

// The positions to draw, in drawing order: drawable, and every corner in the window. Gathered in
// a loop of their own, so the lookups from position to triangle to points run ahead freely.
void ListDrawn(int count, const Triangles& triangles, const DepthTable& order,
               const PointViews& points, DrawList& list) {
  for (int p = 1; p <= count; ++p) {
    const TriangleCorners& tri = triangles[order[static_cast<std::size_t>(p)]];
    if (!tri.drawable) continue;
    const PointView& a = points[tri.corner[0]];
    const PointView& b = points[tri.corner[1]];
    const PointView& c = points[tri.corner[2]];
    if (!(a.in_window && b.in_window && c.in_window)) continue;
    list.at[static_cast<std::size_t>(list.count++)] = {
        {a.x, a.y, b.x, b.y, c.x, c.y}, static_cast<std::uint8_t>(p), tri.colour};
  }
}

void DrawTriangles(const DrawList& list, const DepthKeys& keys, const shell::ViewState& view,
                   const model::ColourRoles& roles, platform::PixelFrame& frame,
                   ShadeList& shaded) {
  for (int k = 0; k < list.count; ++k) {
    const Drawn& d = list.at[static_cast<std::size_t>(k)];
    const auto& [x1, y1, x2, y2, x3, y3] = d.xy;
    if (view.WireframeMode) {
      screen::DrawLine(x1, y1, x2, y2, roles.ColourRed, frame);
      screen::DrawLine(x2, y2, x3, y3, roles.ColourRed, frame);
      screen::DrawLine(x3, y3, x1, y1, roles.ColourRed, frame);
      continue;
    }
    screen::FillTriangle(x1, y1, x2, y2, x3, y3, d.position, frame);
    const auto i = static_cast<std::size_t>(shaded.count++);
    shaded.position[i] = d.position;
    shaded.key_sum[i] = keys[d.position];
    shaded.colour[i] = d.colour;
  }
}

// Each filled position's colour dimmed by its depth key k = −(Z1 + Z2 + Z3) / 3:
// round(|k − 100| · c / 200) for each component c, held at the DAC's 63. |k − 100| / 200 runs
// from about 0.065 (far) to 0.935 (near) for model coordinates 0–99; stranger coordinates are
// held at full intensity instead of wrapping. The value is never negative, and far below 2^31
// for any 16-bit coordinates, so the half can always be added: the largest double below it, as
// NearestWhole adds it. The loop over the positions is plain arithmetic the compiler runs in
// vector lanes, each lane's operations those of the scalar procedure.
void WriteShades(const ShadeList& shaded, const screen::Palette& default_palette) {
  constexpr double kJustBelowHalf = 0.49999999999999994;
  std::array<std::array<double, 256>, 3> base;
  for (int k = 0; k < shaded.count; ++k) {
    const screen::PaletteEntry& entry = default_palette[shaded.colour[static_cast<std::size_t>(k)]];
    base[0][static_cast<std::size_t>(k)] = entry.red;
    base[1][static_cast<std::size_t>(k)] = entry.green;
    base[2][static_cast<std::size_t>(k)] = entry.blue;
  }
  std::array<std::array<std::uint8_t, 256>, 3> out;
  for (std::size_t c = 0; c < 3; ++c) {
    for (int k = 0; k < shaded.count; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const double key = shaded.key_sum[i] / 3.0;
      const double v = std::abs(key - 100.0) * base[c][i] / 200.0 + kJustBelowHalf;
      out[c][i] = static_cast<std::uint8_t>(static_cast<int>(std::min(v, 63.0)));
    }
  }
  for (int k = 0; k < shaded.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    screen::SetPaletteEntry(shaded.position[i], out[0][i], out[1][i], out[2][i]);
  }
}

void DrawPoints(const model::Model& model, const shell::ViewState& view, bool large_view,
                const model::ColourRoles& roles, const shell::GlyphTable& glyphs,
                const PointViews& points, platform::PixelFrame& frame, PickMap& map) {
  const int count = std::clamp<int>(model.PointCount, 0, model::kPointSlots - 1);
  const ViewCentre centre = CentreOf(large_view);
  bool marked = false;
  for (int j = 1; j <= count; ++j) {
    const PointView& point = points[static_cast<std::size_t>(j)];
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
  ShadeList shaded;
  DrawTriangles(list, keys, view, roles, frame, shaded);
  if (view.ShowPoints) {
    DrawPoints(model, view, large_view, roles, glyphs, points, frame, pick.PointPickMap);
  }
  WriteShades(shaded, default_palette);

  back_buffer = visible;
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
