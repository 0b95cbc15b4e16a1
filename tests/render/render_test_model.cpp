// The shared machine set-up and model builders of the render tests.
#include "render_test_model.h"

#include <string>

#include "render/trig_tables.h"

namespace render_test {

model::ModelPoint AtView(int X, int Y, int Z) {
  return {static_cast<std::int16_t>(X + 49), static_cast<std::int16_t>(49 - Y),
          static_cast<std::int16_t>(50 - Z)};
}

int AddPoint(model::Model& m, model::ModelPoint p) {
  ++m.PointCount;
  m.PointTable[static_cast<std::size_t>(m.PointCount)] = p;
  return m.PointCount;
}

int AddTriangle(model::Model& m, int a, int b, int c, std::uint8_t colour) {
  ++m.TriangleCount;
  model::ModelTriangle& t = m.TriangleTable[static_cast<std::size_t>(m.TriangleCount)];
  t.corner1 = static_cast<std::uint16_t>(a);
  t.corner2 = static_cast<std::uint16_t>(b);
  t.corner3 = static_cast<std::uint16_t>(c);
  t.colour = colour;
  return m.TriangleCount;
}

int AddViewTriangle(model::Model& m, int cx, int cy, int z, std::uint8_t colour) {
  const int a = AddPoint(m, AtView(cx - 10, cy - 10, z));
  const int b = AddPoint(m, AtView(cx + 10, cy - 10, z));
  const int c = AddPoint(m, AtView(cx, cy + 10, z));
  return AddTriangle(m, a, b, c, colour);
}

PixelSet Holding(const platform::PixelFrame& frame, std::uint8_t colour) {
  PixelSet out;
  for (int y = 0; y < platform::kFrameHeight; ++y) {
    for (int x = 0; x < platform::kFrameWidth; ++x) {
      if (frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)] == colour) {
        out.insert({x, y});
      }
    }
  }
  return out;
}

std::uint8_t At(const platform::PixelFrame& frame, int x, int y) {
  return frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)];
}

void RenderTest::SetUp() {
  platform::Options options;
  options.headless = true;
  std::string why;
  ASSERT_TRUE(platform::Start(options, why)) << why;
  render::FillTrigTables(trig_);
  Reset();
}

void RenderTest::Reset() {
  model_ = model::Model{};
  view_ = render::ViewState{};
  roles_ = model::ColourRoles{};
  for (int i = 0; i < 256; ++i) {
    // A palette unlike the DAC's, so that a shade is told from an untouched entry.
    default_palette_[static_cast<std::size_t>(i)] = {63, static_cast<std::uint8_t>(i % 64), 20};
    platform::DacWrite(static_cast<std::uint8_t>(i), 1, 2, 3);
    dac_before_[static_cast<std::size_t>(i)] = platform::DacRead(static_cast<std::uint8_t>(i));
  }
  for (auto& row : glyphs_.glyph[14]) row[0] = true;  // "O"
  screen_->fill(kBackground);
  back_->fill(9);
  // Left over from an earlier render: the call must rewrite all of it.
  for (auto& column : pick_.PointPickMap) column.fill(7);
  pick_.DepthOrder.fill(3);
}

void RenderTest::TearDown() {
  platform::Shutdown();
}

void RenderTest::Render(bool large_view) {
  // The shades into the DAC, as the modeller loads them after every render.
  shades_ = render::RenderModel(model_, view_, large_view, trig_, default_palette_, roles_, glyphs_,
                                *back_, *screen_, pick_);
  screen::WriteChanges(shades_);
}

}  // namespace render_test
