// What the render tests share: a headless machine for the DAC, a model built from view
// coordinates at the start angles, and frames to render into.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "platform/platform.h"
#include "render/render_model.h"

namespace render_test {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// At AngleX 0, AngleY 180, AngleZ 0 a model point (x, y, z) in 0–99 has the view coordinates
// (x − 49, 49 − y, 50 − z); this gives the model point for wanted view coordinates.
model::ModelPoint AtView(int X, int Y, int Z);

// Appends a point or a triangle and returns its number.
int AddPoint(model::Model& m, model::ModelPoint p);
int AddTriangle(model::Model& m, int a, int b, int c, std::uint8_t colour);
// A triangle of three new points about view (cx, cy) at depth z: (cx − 10, cy − 10),
// (cx + 10, cy − 10), (cx, cy + 10); in the small view at zoom 1 it covers about 12 × 12 pixels
// round screen (0.6·cx + 76, 0.6·cy + 50).
int AddViewTriangle(model::Model& m, int cx, int cy, int z, std::uint8_t colour);

PixelSet Holding(const platform::PixelFrame& frame, std::uint8_t colour);
std::uint8_t At(const platform::PixelFrame& frame, int x, int y);

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Back to the start of a case: an empty model, the start view, the DAC and frames refilled and
  // the pick tables spoilt, so that a table of cases can run in one test.
  void Reset();

  // Renders into screen_ (filled with kBackground beforehand by Reset) through back_, and loads
  // the shades it hands back (kept in shades_) into the DAC.
  void Render(bool large_view);

  static constexpr std::uint8_t kBackground = 77;
  static constexpr std::uint8_t kBlack = 255, kWhite = 254, kRed = 253;

  model::Model model_;
  render::ViewState view_;  // the start angles 0, 180, 0 at zoom 1, shaded, points shown
  render::TrigTables trig_;
  screen::Palette default_palette_{};
  model::ColourRoles roles_;   // 255, 254, 252, 253
  screen::GlyphTable glyphs_;  // "O" is its left column only
  std::unique_ptr<platform::PixelFrame> back_ = std::make_unique<platform::PixelFrame>();
  std::unique_ptr<platform::PixelFrame> screen_ = std::make_unique<platform::PixelFrame>();
  render::PickTables pick_;
  std::array<platform::DacEntry, 256> dac_before_{};  // the DAC as Reset left it
  screen::PaletteChanges shades_;                     // what the last Render handed back
};

}  // namespace render_test
