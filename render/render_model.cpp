// Hidden surfaces by drawing order alone: the triangles are exchange-sorted by mean depth and
// painted far to near into the back buffer. Shading costs nothing per pixel: each drawing
// position is its own palette index, and its colour is set once through the DAC.
#include "render/render_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "render/view_transform.h"
#include "screen/screen.h"
#include "shell/glyph.h"

namespace render {

namespace {

// A triangle's view coordinates and a copy of its record, kept by triangle number; the sort
// moves only keys and DepthOrder, and position p draws triangle DepthOrder[p].
struct TransformedTriangle {
  std::array<ViewCoordinates, 3> vertex{};
  model::ModelTriangle record{};
  bool drawable = true;  // its corners name points of the table
};
using Triangles = std::array<TransformedTriangle, 256>;
using Keys = std::array<double, 256>;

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
  // stranger coordinates are held at the DAC's full intensity instead of wrapping.
  const double v = std::round(std::abs(key - 100.0) * base / 200.0);
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 63.0));
}

void TransformTriangles(const model::Model& model, const shell::ViewState& view,
                        const shell::TrigTables& trig, int count, Triangles& triangles,
                        Keys& keys) {
  for (int t = 1; t <= count; ++t) {
    TransformedTriangle& tri = triangles[static_cast<std::size_t>(t)];
    tri.record = model.TriangleTable[static_cast<std::size_t>(t)];
    const std::uint16_t corners[3] = {tri.record.corner1, tri.record.corner2, tri.record.corner3};
    tri.drawable = std::all_of(std::begin(corners), std::end(corners), CornerInTable);
    for (int k = 0; k < 3; ++k) {
      tri.vertex[static_cast<std::size_t>(k)] =
          tri.drawable ? ToViewCoordinates(model.PointTable[corners[k]], view.AngleX, view.AngleY,
                                           view.AngleZ, trig)
                       : ViewCoordinates{};
    }
    keys[static_cast<std::size_t>(t)] = DepthKey(tri.vertex[0].Z, tri.vertex[1].Z, tri.vertex[2].Z);
  }
}

// Largest key first. Exchanging two positions exchanges their key and their DepthOrder entry;
// the rest of a position follows its triangle number, so only those two are moved here. The
// key at i is kept in hand while j runs, and an exchange is a pair of conditional moves.
// Equal keys are never exchanged with each other directly.
void ExchangeSort(int count, Keys& keys, DepthTable& order) {
  for (int i = 1; i <= count; ++i) {
    double key_i = keys[static_cast<std::size_t>(i)];
    std::uint8_t order_i = order[static_cast<std::size_t>(i)];
    for (int j = i + 1; j <= count; ++j) {
      const double key_j = keys[static_cast<std::size_t>(j)];
      const std::uint8_t order_j = order[static_cast<std::size_t>(j)];
      const bool exchange = key_i < key_j;
      keys[static_cast<std::size_t>(j)] = exchange ? key_i : key_j;
      order[static_cast<std::size_t>(j)] = exchange ? order_i : order_j;
      key_i = exchange ? key_j : key_i;
      order_i = exchange ? order_j : order_i;
    }
    keys[static_cast<std::size_t>(i)] = key_i;
    order[static_cast<std::size_t>(i)] = order_i;
  }
}

void DrawTriangles(int count, const Triangles& triangles, const Keys& keys, const DepthTable& order,
                   const shell::ViewState& view, bool large_view,
                   const screen::Palette& default_palette, const model::ColourRoles& roles,
                   platform::PixelFrame& frame, std::array<Shade, 256>& shades) {
  for (int p = 1; p <= count; ++p) {
    const TransformedTriangle& tri = triangles[order[static_cast<std::size_t>(p)]];
    if (!tri.drawable) continue;
    std::array<ScreenPosition, 3> s{};
    for (std::size_t k = 0; k < 3; ++k) {
      s[k] = ToScreen(tri.vertex[k].X, tri.vertex[k].Y, view.ZoomFactor, large_view);
    }
    // The window bounds the positions, so truncating them to pixels is safe from here on.
    if (!TriangleInWindow(s[0], s[1], s[2], large_view)) continue;
    const std::int16_t x1 = Pixel(s[0].sx), y1 = Pixel(s[0].sy);
    const std::int16_t x2 = Pixel(s[1].sx), y2 = Pixel(s[1].sy);
    const std::int16_t x3 = Pixel(s[2].sx), y3 = Pixel(s[2].sy);
    if (view.WireframeMode) {
      screen::DrawLine(x1, y1, x2, y2, roles.ColourRed, frame);
      screen::DrawLine(x2, y2, x3, y3, roles.ColourRed, frame);
      screen::DrawLine(x3, y3, x1, y1, roles.ColourRed, frame);
      continue;
    }
    screen::FillQuad(x1, y1, x2, y2, x3, y3, x1, y1, static_cast<std::uint8_t>(p), frame);
    const screen::PaletteEntry& base = default_palette[tri.record.colour];
    Shade& shade = shades[static_cast<std::size_t>(p)];
    const double key = keys[static_cast<std::size_t>(p)];
    shade.colour = {ShadeComponent(key, base.red), ShadeComponent(key, base.green),
                    ShadeComponent(key, base.blue)};
    shade.computed = true;
  }
}

void DrawPoints(const model::Model& model, const shell::ViewState& view, bool large_view,
                const shell::TrigTables& trig, const model::ColourRoles& roles,
                const shell::GlyphTable& glyphs, platform::PixelFrame& frame, PickMap& map) {
  const int count = std::clamp<int>(model.PointCount, 0, model::kPointSlots - 1);
  const ViewCentre centre = CentreOf(large_view);
  for (int j = 1; j <= count; ++j) {
    const ViewCoordinates v = ToViewCoordinates(model.PointTable[static_cast<std::size_t>(j)],
                                                view.AngleX, view.AngleY, view.AngleZ, trig);
    const ScreenPosition s = ToScreen(v.X, v.Y, view.ZoomFactor, large_view);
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
    if (w < 0 || w > 99) {
      shell::DrawGlyph('O', 200, 50, roles.ColourWhite, roles.ColourBlack, glyphs, frame);
    }
  }
}

}  // namespace

void RenderModel(const model::Model& model, const shell::ViewState& view, bool large_view,
                 const shell::TrigTables& trig, const screen::Palette& default_palette,
                 const model::ColourRoles& roles, const shell::GlyphTable& glyphs,
                 platform::PixelFrame& back_buffer, platform::PixelFrame& visible,
                 PickTables& pick) {
  const int count = std::clamp<int>(model.TriangleCount, 0, kMaxRenderedTriangles);

  pick.DepthOrder = IdentityDepthOrder();
  pick.PointPickMap = BlankPickMap();

  back_buffer = visible;
  if (!large_view) screen::DrawRect(19, 0, 118, 98, roles.ColourBlack, true, back_buffer);

  Triangles triangles{};
  Keys keys{};
  TransformTriangles(model, view, trig, count, triangles, keys);
  ExchangeSort(count, keys, pick.DepthOrder);

  if (large_view) screen::DrawRect(0, 0, 199, 199, roles.ColourBlack, true, back_buffer);

  std::array<Shade, 256> shades{};
  DrawTriangles(count, triangles, keys, pick.DepthOrder, view, large_view, default_palette, roles,
                back_buffer, shades);
  if (view.ShowPoints) {
    DrawPoints(model, view, large_view, trig, roles, glyphs, back_buffer, pick.PointPickMap);
  }

  for (int p = 1; p <= count; ++p) {
    const Shade& shade = shades[static_cast<std::size_t>(p)];
    if (!shade.computed) continue;
    screen::SetPaletteEntry(static_cast<std::uint8_t>(p), shade.colour.red, shade.colour.green,
                            shade.colour.blue);
  }

  visible = back_buffer;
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
