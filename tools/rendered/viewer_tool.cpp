// In demo mode nothing is read from the keyboard: the first key is left waiting for the main
// loop, which then ends the program.
#include "tools/rendered/viewer_tool.h"

#include "model/model_edit.h"
#include "platform/platform.h"
#include "render/render_model.h"
#include "screen/screen.h"
#include "shell/input.h"
#include "shell/panel_cell.h"
#include "shell/view_indicator.h"
#include "tools/rendered/render_view.h"
#include "tools/rendered/view_control.h"

namespace rendered {
namespace {

// Derived from the panel cell, so it is comparable with ActiveTool and the loop can tell when
// another tool is chosen.
constexpr int kViewerTool = shell::ToolOfCell(shell::kViewerPlace.cell);
constexpr double kDemoZoom = 3.0;
constexpr std::int16_t kDemoSpin = 5;

}  // namespace

// Sets flags or changes the model's points without drawing, so while all speeds are 0 the change
// shows only after a later zoom or spin key.
bool ApplyViewerKey(char key, render::ViewState& view, model::Model& model) {
  switch (key) {
    case 'q':
    case 'Q':
      view.WireframeMode = false;
      return true;
    case 'w':
    case 'W':
      view.WireframeMode = true;
      return true;
    case 'a':
    case 'A':
      view.ShowPoints = false;
      return true;
    case 's':
    case 'S':
      view.ShowPoints = true;
      return true;
    case 'x':
    case 'X':
      model::MirrorPoints(model, model::Axis::kX);
      return true;
    case 'c':
    case 'C':
      model::MirrorPoints(model, model::Axis::kY);
      return true;
    case 'z':
    case 'Z':
      model::MirrorPoints(model, model::Axis::kZ);
      return true;
    default:
      return false;
  }
}

void ViewerTool(shell::VekState& state) {
  shell::CursorState& cursor = state.cursor;
  shell::PanelState& panel = state.panel;
  const bool demo = state.DemoMode;
  SpinSpeeds spin;
  if (demo) {
    spin.SpinSpeedX = kDemoSpin;
    spin.SpinSpeedY = kDemoSpin;
    state.view.ZoomFactor = kDemoZoom;
  }
  // Drawn once before the loop, because a pass with all speeds 0 and no zoom key renders nothing
  // and the view would not appear.
  RenderView(state, true);
  bool demo_stop = false;
  bool tool_changed = false;
  while (true) {
    if (demo) state.view.ZoomFactor = kDemoZoom;
    shell::UpdateCursor(state, cursor.DrawColour);
    shell::PanelHitTest(state);
    shell::RefreshCursorPixel(panel.LastCell, cursor, state.roles, screen::VgaFrame());
    // A space matches no view or viewer key, so a demo pass only turns the model, 5 degrees each
    // about X and Y.
    char key = ' ';
    if (!demo) {
      key = ReadPassKey();
    } else if (platform::KeyWaiting()) {
      demo_stop = true;
      panel.LastCell = shell::kQuitRequest;
    }
    // Keys act before the turn, so a new speed or zoom already counts in this pass: "3" at zoom
    // 1.0 renders at 1.2.
    ApplyViewKey(key, state.roles, cursor.DrawColour, state.view.ZoomFactor, spin);
    ApplyViewerKey(key, state.view, state.model);
    AdvanceAndRender(state, key, spin, true);
    tool_changed = panel.ActiveTool != kViewerTool;
    // A closed window leaves like a right press; the main loop then takes the quit path.
    if (tool_changed || demo_stop || platform::CloseRequested()) break;
    if (RightPress(state, cursor.RightLatch)) {
      // Ends the press so that a button still held does not act again after the tool is left.
      shell::EndPress(state.mouse, shell::Button::kRight);
      break;
    }
  }
  // A newly chosen tool must stay in ActiveTool; a right press or a closed window outside demo
  // mode clears it.
  if (!tool_changed && !demo) panel.ActiveTool = 0;
}

}  // namespace rendered
