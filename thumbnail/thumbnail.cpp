// The render is the viewer's own, so a thumbnail shows a model as vek shows it; only the angle,
// the zoom and the model's place in the volume are chosen here, and the ground is left out.
#include "thumbnail/thumbnail.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/colour_roles.h"
#include "model/model_check.h"
#include "model/model_edit.h"
#include "model/model_file.h"
#include "platform/file_tally.h"
#include "platform/pixel_frame.h"
#include "platform/platform.h"
#include "render/render_model.h"
#include "render/role_colours.h"
#include "render/trig_tables.h"
#include "render/view_transform.h"
#include "screen/palette_copy.h"

namespace thumbnail {

namespace {

// Turned a third of a turn from the front and tilted down a little, the viewer's keys would
// give this view: the front, a side and the top all show.
constexpr int kAngleX = 20;
constexpr int kAngleY = 180 + 35;
constexpr int kAngleZ = 0;
// The farthest point lies this far from the centre of the 200-pixel square, leaving a margin.
constexpr double kReach = 92.0;
constexpr double kMostZoom = 16.0;
// The renderer's fixed scale of view units to pixels.
constexpr double kPixelsPerUnit = 0.6;

// A view image: 256 palette entries of three bytes, each followed by CR LF, then the pixels.
bool IsViewImage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != 11282) return false;
  for (std::size_t i = 0; i < 256; ++i) {
    if (bytes[5 * i + 3] != 13 || bytes[5 * i + 4] != 10) return false;
  }
  return true;
}

// The points a drawable triangle names; the others are not drawn and do not count.
template <typename Each>
void ForUsedPoints(const model::Model& m, Each each) {
  for (int t = 1; t <= m.TriangleCount; ++t) {
    const model::ModelTriangle& tri = m.TriangleTable[static_cast<std::size_t>(t)];
    for (const std::uint16_t c : {tri.corner1, tri.corner2, tri.corner3}) {
      if (c >= 1 && c < model::kPointSlots) each(m.PointTable[c]);
    }
  }
}

}  // namespace

Scene SceneOf(const model::Model& model) {
  Scene scene{model, render::ViewState{}};
  scene.view.AngleX = kAngleX;
  scene.view.AngleY = kAngleY;
  scene.view.AngleZ = kAngleZ;
  scene.view.ShowPoints = false;
  scene.view.WireframeMode = false;

  // Move the model so that the middle of its picture falls on the view's centre: the view's
  // turn R takes a move d of the model to a move R·d of the picture, so the model moves by the
  // inverse (the transpose) of the picture's offset. The centring folds x and y above 99 back
  // (|99 − x|), so those stay at most 99; below, and for z, it is linear.
  render::TrigTables trig;
  render::FillTrigTables(trig);
  const auto view_of = [&](const model::ModelPoint& p) {
    return render::ToViewCoordinates(p, kAngleX, kAngleY, kAngleZ, trig);
  };
  int high[2] = {0, 0};
  int seen_low[2] = {0, 0};
  int seen_high[2] = {0, 0};
  bool inside = true;
  bool any = false;
  ForUsedPoints(model, [&](const model::ModelPoint& p) {
    inside = inside && p.x <= 99 && p.y <= 99;
    high[0] = std::max<int>(high[0], p.x);
    high[1] = std::max<int>(high[1], p.y);
    const render::ViewCoordinates v = view_of(p);
    const int seen[2] = {v.X, v.Y};
    for (int a = 0; a < 2; ++a) {
      seen_low[a] = any ? std::min(seen_low[a], seen[a]) : seen[a];
      seen_high[a] = any ? std::max(seen_high[a], seen[a]) : seen[a];
    }
    any = true;
  });
  if (inside && any) {
    // The columns of R, from the view of the centred unit vectors (times 1000) of the three
    // axes; the centring turns x and y about (49, 49, 50) and z the other way.
    constexpr int kUnit = 1000;
    const render::ViewCoordinates axes[3] = {
        view_of({static_cast<std::int16_t>(49 - kUnit), 49, 50}),
        view_of({49, static_cast<std::int16_t>(49 - kUnit), 50}),
        view_of({49, 49, static_cast<std::int16_t>(50 + kUnit)})};
    const double offset[2] = {(seen_low[0] + seen_high[0]) / 2.0,
                              (seen_low[1] + seen_high[1]) / 2.0};
    const int sign[3] = {-1, -1, 1};
    constexpr model::Axis kAxes[3] = {model::Axis::kX, model::Axis::kY, model::Axis::kZ};
    for (int a = 0; a < 3; ++a) {
      const double along = -(axes[a].X * offset[0] + axes[a].Y * offset[1]) / kUnit;
      // A model is at most a few hundred units across, so the move stays well inside 16 bits.
      int shift = std::clamp(static_cast<int>(std::lround(sign[a] * along)), -1000, 1000);
      if (a < 2) shift = std::min(shift, 99 - high[a]);
      model::ShiftPoints(scene.model, kAxes[a], shift);
    }
  }

  // The zoom that brings the farthest used point to the margin.
  int reach = 0;
  ForUsedPoints(scene.model, [&](const model::ModelPoint& p) {
    const render::ViewCoordinates v = view_of(p);
    reach = std::max({reach, std::abs(v.X), std::abs(v.Y)});
  });
  scene.view.ZoomFactor = reach == 0 ? 1.0 : std::min(kMostZoom, kReach / (kPixelsPerUnit * reach));
  return scene;
}

namespace {

// The large view's square of a render under the palette with its shades (what the DAC would
// hold); the ground (ColourBlack, unless a triangle's drawing position shares its index)
// transparent.
Picture FramePicture(const platform::PixelFrame& frame, const screen::Palette& palette,
                     std::uint8_t ground, bool ground_is_shared) {
  Picture picture{kFrameSide, kFrameSide, {}};
  picture.rgba.reserve(static_cast<std::size_t>(kFrameSide) * kFrameSide * 4);
  for (int y = 0; y < kFrameSide; ++y) {
    for (int x = 0; x < kFrameSide; ++x) {
      const std::uint8_t index =
          frame[static_cast<std::size_t>(y) * platform::kFrameWidth + static_cast<std::size_t>(x)];
      const screen::PaletteEntry& e = palette[index];
      const bool clear = index == ground && !ground_is_shared;
      picture.rgba.insert(picture.rgba.end(),
                          {platform::DacTo8Bits(e.red), platform::DacTo8Bits(e.green),
                           platform::DacTo8Bits(e.blue), std::uint8_t(clear ? 0 : 255)});
    }
  }
  return picture;
}

// Shrinks a picture to fit side × side, each new pixel the area-weighted mean of the old ones it
// covers (colours weighted by their alpha); a picture that fits already is kept as it is.
Picture Shrink(const Picture& picture, int side) {
  const int longest = std::max(picture.width, picture.height);
  if (longest <= side || side <= 0) return picture;
  const double f = static_cast<double>(side) / longest;
  Picture out;
  out.width = std::max(1, static_cast<int>(std::lround(picture.width * f)));
  out.height = std::max(1, static_cast<int>(std::lround(picture.height * f)));
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  const double sx = static_cast<double>(picture.width) / out.width;
  const double sy = static_cast<double>(picture.height) / out.height;
  // The share of source cell [i, i + 1) inside [from, to).
  const auto overlap = [](double from, double to, int i) {
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
  };
  for (int oy = 0; oy < out.height; ++oy) {
    const double y0 = oy * sy, y1 = (oy + 1) * sy;
    for (int ox = 0; ox < out.width; ++ox) {
      const double x0 = ox * sx, x1 = (ox + 1) * sx;
      double sum[4] = {0, 0, 0, 0};
      double area = 0;
      for (int y = static_cast<int>(y0);
           y < std::min(picture.height, static_cast<int>(std::ceil(y1))); ++y) {
        const double wy = overlap(y0, y1, y);
        for (int x = static_cast<int>(x0);
             x < std::min(picture.width, static_cast<int>(std::ceil(x1))); ++x) {
          const double w = wy * overlap(x0, x1, x);
          const std::uint8_t* p =
              &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
          const double wa = w * p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += wa * p[c];
          sum[3] += wa;
          area += w;
        }
      }
      std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(oy) * out.width + ox) * 4];
      for (int c = 0; c < 3; ++c) {
        q[c] = static_cast<std::uint8_t>(sum[3] > 0 ? std::lround(sum[c] / sum[3]) : 0);
      }
      q[3] = static_cast<std::uint8_t>(area > 0 ? std::lround(255.0 * sum[3] / area) : 0);
    }
  }
  return out;
}

}  // namespace

bool ThumbnailOf(std::span<const std::uint8_t> bytes, int side, Picture& picture,
                 std::string& reason) {
  if (IsViewImage(bytes)) {
    reason = "a view image, not a model";
    return false;
  }
  auto m = std::make_unique<model::Model>();
  if (bytes.empty() || !platform::FileIsWhole(model::LoadModel(bytes, *m))) {
    reason = "not a whole model file: it ends before its counts say";
    return false;
  }
  model::DropUnsoundTriangles(*m);
  model::DropTrianglesPast(*m, model::kMaxTriangles);
  if (m->TriangleCount == 0) {
    reason = "a model without triangles to show";
    return false;
  }
  auto scene = std::make_unique<Scene>(SceneOf(*m));

  // The graphics mode's palette, with the roles' colours as the graphics set-up sets them: the
  // palette the modeller shows a model without pictures in, computed, not loaded into a DAC.
  const screen::Palette default_palette = screen::GraphicsModePalette();
  const model::ColourRoles roles;
  screen::Palette shown = default_palette;
  screen::ApplyChanges(render::RoleColours(roles), shown);

  render::TrigTables trig;
  render::FillTrigTables(trig);
  const screen::GlyphTable glyphs;  // the points are not shown, so no glyph is drawn
  auto back = std::make_unique<platform::PixelFrame>();
  auto visible = std::make_unique<platform::PixelFrame>();
  auto pick = std::make_unique<render::PickTables>();
  screen::ApplyChanges(render::RenderModel(scene->model, scene->view, true, trig, default_palette,
                                           roles, glyphs, *back, *visible, *pick),
                       shown);
  // A drawing position is its palette index: with 255 triangles the last shares the ground's.
  const bool shared = scene->model.TriangleCount >= roles.ColourBlack;
  picture = Shrink(FramePicture(*visible, shown, roles.ColourBlack, shared), side);
  return true;
}

std::vector<std::uint8_t> PngBytes(const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, picture.rgba.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgba.data(), 0, nullptr)) {
    return {};
  }
  out.resize(size);
  return out;
}

}  // namespace thumbnail
