// libFuzzer target: any bytes as a model file, rendered from a view the first bytes choose.
// Every pick-map entry of the render is no point or a point of the model, the depth order is an
// order of the model's triangles, and every shade is one of a drawing position, within the
// DAC's 6 bits. The renderer touches no DAC, so no machine runs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/fuzz_check.h"
#include "model/model_file.h"
#include "render/render_model.h"
#include "render/trig_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kViewBytes = 5;
  if (size < kViewBytes) return 0;
  // Angles 0…359 as the view keys leave them, a zoom from 0.25 up, and the display flags.
  render::ViewState view;
  view.AngleX = (data[0] * 360) / 256;
  view.AngleY = (data[1] * 360) / 256;
  view.AngleZ = (data[2] * 360) / 256;
  view.ZoomFactor = 0.25 + (data[3] & 0x3F) / 8.0;
  view.WireframeMode = (data[4] & 1) != 0;
  view.ShowPoints = (data[4] & 2) == 0;
  const bool large_view = (data[4] & 4) != 0;

  auto model = std::make_unique<model::Model>();
  model::LoadModel(std::span(data + kViewBytes, size - kViewBytes), *model);
  auto trig = std::make_unique<render::TrigTables>();
  render::FillTrigTables(*trig);
  screen::Palette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const auto v = static_cast<std::uint8_t>(i % 64);
    palette[i] = {v, v, v};
  }
  const model::ColourRoles roles;
  const screen::GlyphTable glyphs;
  auto back = std::make_unique<platform::PixelFrame>();
  auto visible = std::make_unique<platform::PixelFrame>();
  auto pick = std::make_unique<render::PickTables>();
  const screen::PaletteChanges shades = render::RenderModel(
      *model, view, large_view, *trig, palette, roles, glyphs, *back, *visible, *pick);

  for (const auto& column : pick->PointPickMap) {
    for (const std::int16_t p : column) {
      fuzz::Require(p == render::kNoPoint || (p >= 1 && p <= model->PointCount),
                    "a pick-map entry is a point of the model");
    }
  }
  const int count = std::min<int>(model->TriangleCount, model::kMaxTriangles);
  std::array<bool, 256> seen{};
  for (int p = 0; p < 256; ++p) {
    const std::uint8_t t = pick->DepthOrder[static_cast<std::size_t>(p)];
    if (p == 0 || p > count) {
      fuzz::Require(t == p, "positions past the triangles keep their own index");
      continue;
    }
    fuzz::Require(t >= 1 && t <= count && !seen[t], "the depth order is an order of triangles");
    seen[t] = true;
  }
  fuzz::Require(*back == *visible, "the picture is shown whole");
  fuzz::Require(shades.count >= 0 && shades.count <= count, "at most one shade a triangle");
  std::array<bool, 256> shaded{};
  for (int k = 0; k < shades.count; ++k) {
    const screen::PaletteChange& c = shades.at[static_cast<std::size_t>(k)];
    fuzz::Require(c.index >= 1 && c.index <= count && !shaded[c.index],
                  "a shade is one drawing position's");
    shaded[c.index] = true;
    fuzz::Require(c.colour.red <= 63 && c.colour.green <= 63 && c.colour.blue <= 63,
                  "a shade is within the DAC's 6 bits");
  }
  return 0;
}
