// What the five rendered-view tools share: the spin speeds and view keys of every pass, the
// turn of the angles and the render that follows, the press tests on a tool's own latches, and
// the point under the cursor in the small rendering, marked in the four panes, and the pick of a
// point there.
#pragma once

#include <cstdint>

#include "model/colour_roles.h"
#include "model/model.h"
#include "platform/pixel_frame.h"
#include "render/pick_tables.h"
#include "shell/vek_state.h"

namespace rendered {

// Degrees added to the angles on every pass; each stays within −30…30 in steps of 5.
struct SpinSpeeds {
  std::int16_t SpinSpeedX = 0;
  std::int16_t SpinSpeedY = 0;
  std::int16_t SpinSpeedZ = 0;
  friend bool operator==(const SpinSpeeds&, const SpinSpeeds&) = default;
};
inline constexpr std::int16_t kSpinLimit = 30;
inline constexpr std::int16_t kSpinStep = 5;
inline constexpr double kZoomStep = 0.2;

// A spinning picture is drawn at most 35 times a second in the window, so a turn takes the
// same time on any computer (72 passes at speed 5: about 2 s).
inline constexpr unsigned kSpinFrameMs = 1000 / 35;

// The press latches of a tool that keeps its own (add triangle, delete point, move point's pick
// step), cleared on entry and used for every press test of its loop, the panel's included.
struct ToolLatches {
  bool left = false;
  bool right = false;
};

// HeldPress on the latch and the button still down now.
bool LeftPress(const shell::VekState& state, bool& latch);
bool RightPress(const shell::VekState& state, bool& latch);

// The key of a pass: the waiting key, or a space when none waits.
char ReadPassKey();

// The view keys of every rendered-view tool: the cursor colour keys "u", "i", "o", "p",
// the spin keys "4"/"6" (Y), "5"/"8" (X), "7"/"9" (Z) and the zoom keys "1" (−0.2) and "3"
// (+0.2). Any other key does nothing here.
void ApplyViewKey(char key, const model::ColourRoles& roles, std::uint8_t& draw_colour,
                  double& zoom_factor, SpinSpeeds& spin);

// (angle + speed) mod 360 in 0…359, whatever the angle was.
int AdvanceAngle(int angle, int speed);
// All three angles, on every pass.
void AdvanceAngles(render::ViewState& view, const SpinSpeeds& spin);

// A pass renders when the key was a zoom key or some speed is not 0.
bool PassRenders(char key, const SpinSpeeds& spin);

// Turns the angles and renders when the pass asks for it, paced in the window.
void AdvanceAndRender(shell::VekState& state, char key, const SpinSpeeds& spin, bool large_view);

// One whole pass of view control for a tool without keys of its own (the pass key, the view
// keys, the turn and the render); returns the key of the pass.
char ViewControlStep(shell::VekState& state, SpinSpeeds& spin, bool large_view);

// The little rectangle that lights red while a point is under the cursor (filled DrawRect
// corners).
struct HoverIndicator {
  std::int16_t x1, y1, x2, y2;
};
// The add-triangle tool's, at the left screen edge over the pane indicator.
inline constexpr HoverIndicator kEdgeHoverIndicator{3, 135, 6, 137};
// The delete-point and move-point tools', inside the icon of panel cell 5.
inline constexpr HoverIndicator kPanelHoverIndicator{254, 55, 266, 65};

// The point under the cursor (CursorX, CursorY in 0–99 looked up in the pick map), or −1.
// Lights the indicator and marks that point red in the panes (front, right, above, left), or
// darkens the indicator and replots every point white.
int HoverPoint(const render::PickMap& map, std::int16_t cursor_x, std::int16_t cursor_y,
               const model::Model& model, const model::ColourRoles& roles,
               const HoverIndicator& indicator, bool& indicator_lit, platform::PixelFrame& frame);
// The same on the modeller's state and the visible screen.
int HoverPoint(shell::VekState& state, const HoverIndicator& indicator, bool& indicator_lit);

// A point picked on the small rendering, as the delete-point tool and the move tool's pick step
// pick it: the rendering drawn, then passes of the cursor, the panel on latches of the pick's
// own, the view control and the point under the cursor (kPanelHoverIndicator), while go_on holds
// after a pass, until a left press on a point. Returns that point with its press ended, so that
// a press held on does not act again; −1 when go_on ended the passes.
int PickPoint(shell::VekState& state, bool (*go_on)(const shell::VekState&));

}  // namespace rendered
