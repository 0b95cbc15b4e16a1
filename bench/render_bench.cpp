// Cost of one RenderModel call, spinning about Y a degree per call: the sample model and a
// full 255-triangle sphere, small and large view, shaded and wireframe, points shown. The
// baseline in the same run is the least any render does to whole frames: three plain passes
// over 64,000 bytes (a fill and two copies).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/model_edit.h"
#include "model/model_file.h"
#include "platform/pixel_frame.h"
#include "render/render_model.h"
#include "render/trig_tables.h"

namespace {

// What every benchmark reads: the two models, the tables and the colours.
struct Scene {
  model::Model sample;
  model::Model sphere;
  render::TrigTables trig;
  screen::Palette palette{};
  model::ColourRoles roles;
  screen::GlyphTable glyphs;
};

// 16 meridians × 9 parallels on a sphere of radius 40 about the model's centre, joined into
// 8 bands of 32 triangles; the first 255 are kept.
model::Model Sphere() {
  model::Model m;
  constexpr int kMeridians = 16, kParallels = 9;
  for (int p = 0; p < kParallels; ++p) {
    const double lat = std::numbers::pi * p / (kParallels - 1);
    for (int k = 0; k < kMeridians; ++k) {
      const double lon = 2 * std::numbers::pi * k / kMeridians;
      model::AppendPoint(
          m, {static_cast<std::int16_t>(std::lround(49 + 40 * std::sin(lat) * std::cos(lon))),
              static_cast<std::int16_t>(std::lround(49 + 40 * std::cos(lat))),
              static_cast<std::int16_t>(std::lround(50 + 40 * std::sin(lat) * std::sin(lon)))});
    }
  }
  auto at = [](int p, int k) {
    return static_cast<std::uint16_t>(1 + p * kMeridians + (k % kMeridians));
  };
  for (int p = 0; p + 1 < kParallels; ++p) {
    for (int k = 0; k < kMeridians; ++k) {
      for (const auto& [a, b, c] : {std::array{at(p, k), at(p + 1, k), at(p + 1, k + 1)},
                                    std::array{at(p, k), at(p + 1, k + 1), at(p, k + 1)}}) {
        if (m.TriangleCount == model::kMaxTriangles) return m;
        model::ModelTriangle t;
        t.corner1 = a;
        t.corner2 = b;
        t.corner3 = c;
        t.colour = static_cast<std::uint8_t>(32 + (p * kMeridians + k) % 64);
        model::AppendTriangle(m, t);
      }
    }
  }
  return m;
}

// Reads the sample model the way the modeller's main does: the file's bytes, then the loader.
bool BuildScene(Scene& s) {
  std::ifstream in(VEK_SAMPLE_MODEL, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) return false;
  model::LoadModel(bytes, s.sample);
  s.sphere = Sphere();
  render::FillTrigTables(s.trig);
  for (int i = 0; i < 256; ++i) {
    s.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i % 64), 40, 63};
  }
  for (auto& row : s.glyphs.glyph[14]) row[0] = row[7] = true;
  return true;
}

void RenderLoop(benchmark::State& state, const Scene& scene, const model::Model& m, bool large_view,
                bool wireframe) {
  render::ViewState view;
  view.AngleX = 20;
  view.ZoomFactor = large_view ? 2.0 : 1.0;
  view.WireframeMode = wireframe;
  auto back = std::make_unique<platform::PixelFrame>();
  auto visible = std::make_unique<platform::PixelFrame>();
  visible->fill(0);
  render::PickTables pick;
  int angle = 0;
  for (auto _ : state) {
    view.AngleY = angle;
    angle = (angle + 1) % 360;
    const screen::PaletteChanges shades =
        render::RenderModel(m, view, large_view, scene.trig, scene.palette, scene.roles,
                            scene.glyphs, *back, *visible, pick);
    benchmark::DoNotOptimize(visible->data());
    benchmark::DoNotOptimize(shades);
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = m.TriangleCount;
}

void Baseline(benchmark::State& state) {
  auto a = std::make_unique<platform::PixelFrame>();
  auto b = std::make_unique<platform::PixelFrame>();
  a->fill(0);
  b->fill(0);
  int colour = 0;
  for (auto _ : state) {
    std::memset(a->data(), colour++ & 0xFF, a->size());
    benchmark::ClobberMemory();
    std::memcpy(b->data(), a->data(), a->size());
    benchmark::ClobberMemory();
    std::memcpy(a->data(), b->data(), a->size());
    benchmark::DoNotOptimize(a->data());
    benchmark::ClobberMemory();
  }
}

void RegisterAll(const Scene& scene) {
  benchmark::RegisterBenchmark("Baseline/3x64000", Baseline)->Unit(benchmark::kMicrosecond);
  struct Model {
    const char* name;
    const model::Model* model;
  };
  for (const Model& m : {Model{"sample", &scene.sample}, Model{"sphere255", &scene.sphere}}) {
    for (const bool large : {false, true}) {
      for (const bool wireframe : {false, true}) {
        const std::string name = std::string("RenderModel/") + m.name +
                                 (large ? "/large" : "/small") +
                                 (wireframe ? "/wireframe" : "/shaded");
        const model::Model* model = m.model;
        benchmark::RegisterBenchmark(name.c_str(), [&scene, model, large,
                                                    wireframe](benchmark::State& state) {
          RenderLoop(state, scene, *model, large, wireframe);
        })->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto scene = std::make_unique<Scene>();
  if (!BuildScene(*scene)) {
    std::cerr << "cannot read " << VEK_SAMPLE_MODEL << "\n";
    return 1;
  }
  RegisterAll(*scene);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
