// The view keys change only the speeds, the zoom and the cursor colour; the picture follows in
// the same pass when it spins or zooms, and otherwise stays as last drawn.
#include "tools/rendered/view_control.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"
#include "render/render_model.h"
#include "screen/mouse.h"
#include "screen/screen.h"
#include "shell/input.h"
#include "shell/model_points.h"
#include "tools/rendered/render_view.h"

namespace rendered {
namespace {

// Each axis has a key that speeds it up and one that slows it down, by kSpinStep up to
// kSpinLimit either way.
struct SpinKeys {
  char faster;
  char slower;
  std::int16_t SpinSpeeds::*speed;
};
constexpr SpinKeys kSpinKeys[] = {
    {'4', '6', &SpinSpeeds::SpinSpeedY},
    {'5', '8', &SpinSpeeds::SpinSpeedX},
    {'7', '9', &SpinSpeeds::SpinSpeedZ},
};

void FillIndicator(const HoverIndicator& r, std::uint8_t colour, platform::PixelFrame& frame) {
  screen::DrawRect(r.x1, r.y1, r.x2, r.y2, colour, true, frame);
}

}  // namespace

bool LeftPress(const shell::VekState& state, bool& latch) {
  return shell::HeldPress(state.mouse, shell::Button::kLeft, latch) &&
         screen::LeftButtonDown(state.mouse);
}

bool RightPress(const shell::VekState& state, bool& latch) {
  return shell::HeldPress(state.mouse, shell::Button::kRight, latch) &&
         screen::RightButtonDown(state.mouse);
}

char ReadPassKey() {
  if (platform::KeyWaiting()) return platform::ReadKey();
  return ' ';
}

void ApplyViewKey(char key, const model::ColourRoles& roles, std::uint8_t& draw_colour,
                  double& zoom_factor, SpinSpeeds& spin) {
  shell::ApplyColourKey(key, roles, draw_colour);
  for (const SpinKeys& k : kSpinKeys) {
    std::int16_t& speed = spin.*k.speed;
    if (key == k.faster && speed < kSpinLimit) speed = static_cast<std::int16_t>(speed + kSpinStep);
    if (key == k.slower && speed > -kSpinLimit)
      speed = static_cast<std::int16_t>(speed - kSpinStep);
  }
  if (key == '1')
    zoom_factor -= kZoomStep;  // without bound: the picture just shrinks, flips and grows
  if (key == '3') zoom_factor += kZoomStep;
}

int AdvanceAngle(int angle, int speed) {
  // Each term is reduced first, so no angle, however far out, can overflow or stay outside.
  return ((angle % 360) + (speed % 360) + 720) % 360;
}

void AdvanceAngles(render::ViewState& view, const SpinSpeeds& spin) {
  view.AngleX = AdvanceAngle(view.AngleX, spin.SpinSpeedX);
  view.AngleY = AdvanceAngle(view.AngleY, spin.SpinSpeedY);
  view.AngleZ = AdvanceAngle(view.AngleZ, spin.SpinSpeedZ);
}

bool PassRenders(char key, const SpinSpeeds& spin) {
  return key == '1' || key == '3' || spin.SpinSpeedX != 0 || spin.SpinSpeedY != 0 ||
         spin.SpinSpeedZ != 0;
}

void AdvanceAndRender(shell::VekState& state, char key, const SpinSpeeds& spin, bool large_view) {
  AdvanceAngles(state.view, spin);
  if (!PassRenders(key, spin)) return;
  RenderView(state, large_view);
  platform::PaceFrame(kSpinFrameMs);
}

char ViewControlStep(shell::VekState& state, SpinSpeeds& spin, bool large_view) {
  const char key = ReadPassKey();
  ApplyViewKey(key, state.roles, state.cursor.DrawColour, state.view.ZoomFactor, spin);
  AdvanceAndRender(state, key, spin, large_view);
  return key;
}

int HoverPoint(const render::PickMap& map, std::int16_t cursor_x, std::int16_t cursor_y,
               const model::Model& model, const model::ColourRoles& roles,
               const HoverIndicator& indicator, bool& indicator_lit, platform::PixelFrame& frame) {
  int hovered = -1;
  const auto inside = [](int v) { return v >= 0 && v < render::kPickMapSize; };
  if (inside(cursor_x) && inside(cursor_y)) {
    const int cell = map[static_cast<std::size_t>(cursor_x)][static_cast<std::size_t>(cursor_y)];
    // The map only ever names points of the table; anything else counts as no point.
    if (cell >= 1 && cell < model::kPointSlots) {
      hovered = cell;
      if (!indicator_lit) {
        FillIndicator(indicator, roles.ColourRed, frame);
        indicator_lit = true;
      }
    }
  }
  if (hovered != -1) {
    // A pointer that jumps straight from one point to the next leaves no red mark behind: the
    // points go back to white first, so only the one under it is marked.
    shell::PlotModelPoints(model.PointCount, model.PointTable, roles.ColourWhite, frame);
    shell::PlotPointInPanes(model.PointTable[static_cast<std::size_t>(hovered)], roles.ColourRed,
                            frame);
  } else {
    indicator_lit = false;
    FillIndicator(indicator, roles.ColourBlack, frame);
    shell::PlotModelPoints(model.PointCount, model.PointTable, roles.ColourWhite, frame);
  }
  return hovered;
}

int HoverPoint(shell::VekState& state, const HoverIndicator& indicator, bool& indicator_lit) {
  return HoverPoint(state.pick.PointPickMap, state.cursor.CursorX, state.cursor.CursorY,
                    state.model, state.roles, indicator, indicator_lit, screen::VgaFrame());
}

int PickPoint(shell::VekState& state, bool (*go_on)(const shell::VekState&)) {
  SpinSpeeds spin;
  ToolLatches latches;
  bool indicator_lit = false;
  RenderView(state, false);
  do {
    shell::UpdateCursor(state, state.cursor.DrawColour);
    shell::PanelHitTest(state, latches.left);
    ViewControlStep(state, spin, false);
    const int hovered = HoverPoint(state, kPanelHoverIndicator, indicator_lit);
    if (hovered != -1 && LeftPress(state, latches.left)) {
      shell::EndPress(state.mouse, shell::Button::kLeft);
      return hovered;
    }
  } while (go_on(state));
  return -1;
}

}  // namespace rendered
