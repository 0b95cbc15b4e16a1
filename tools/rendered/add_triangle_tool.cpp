// A right press does not stop a corner step by itself: it is remembered and acted on when the
// step ends with a pick, except in the third step, whose pick always leads to the colour step.
// A pick does not end its press: with the button held, each further point the cursor crosses
// (other than the one picked just before) is the next corner, so one stroke across three points
// makes the triangle.
#include "tools/rendered/add_triangle_tool.h"

#include <array>
#include <cstddef>

#include "model/model_edit.h"
#include "screen/palette_copy.h"
#include "shell/beep.h"
#include "shell/input.h"
#include "shell/panel_cell.h"
#include "tools/construct/colour_pick.h"
#include "tools/construct/point_entry.h"
#include "tools/construct/refuse_press.h"
#include "tools/rendered/render_view.h"
#include "tools/rendered/view_control.h"

namespace rendered {
namespace {

// The main loop sets LastCell to this cell before every call; any other cell pressed ends the
// tool.
constexpr int kToolCell = shell::kAddTriangleRunningCell;

void EndWithoutTriangle(shell::VekState& state) {
  screen::WritePalette(state.palettes.BasePalette);
}

}  // namespace

model::Edit AddTriangleTool(shell::VekState& state) {
  shell::PanelState& panel = state.panel;
  SpinSpeeds spin;
  ToolLatches latches;
  std::array<int, 3> corner{};
  int last_picked = -1;
  bool indicator_lit = false;
  bool cancel = false;
  RenderView(state, false);

  for (int k = 1; k <= 3; ++k) {
    bool picked = false;
    do {
      shell::UpdateCursor(state, state.cursor.DrawColour);
      shell::PanelHitTest(state, latches.left);
      if (panel.LastCell != kToolCell) cancel = true;
      if (RightPress(state, latches.right)) {
        // Held on, the cancelling press must not cancel the next call of the tool too.
        shell::EndPress(state.mouse, shell::Button::kRight);
        cancel = true;
      }
      ViewControlStep(state, spin, false);
      const int hovered = HoverPoint(state, kEdgeHoverIndicator, indicator_lit);
      if (hovered != -1 && LeftPress(state, latches.left) && hovered != last_picked) {
        corner[static_cast<std::size_t>(k - 1)] = hovered;
        shell::Beep(550, 100);
        picked = true;
        last_picked = hovered;
      }
    } while (!picked && panel.LastCell == kToolCell);
    if (k == 3 && picked) break;
    if (panel.LastCell != kToolCell || cancel) {
      EndWithoutTriangle(state);
      return {};
    }
  }

  // A model file keeps at most 255 triangles, and the renderer draws no more.
  if (!model::HasRoomFor(state.model, 0, 1)) {
    construct::RefusalTone();
    EndWithoutTriangle(state);
    return {};
  }

  shell::Beep(200, 250);
  // The press that picked the third corner is not also the colour's: the colour step waits for
  // the button to come up first, so a stroke still held does not take the white of the point
  // under the cursor as the colour.
  construct::WaitForLeftRelease(state);
  state.cursor.CurrentPane = shell::kNoPane;
  const auto picked = construct::PickTriangleColour(state, latches.left);
  if (!picked) return {};  // the window was closed: no colour, no triangle
  model::ModelTriangle triangle;
  triangle.corner1 = static_cast<std::uint16_t>(corner[0]);
  triangle.corner2 = static_cast<std::uint16_t>(corner[1]);
  triangle.corner3 = static_cast<std::uint16_t>(corner[2]);
  triangle.red = picked->red;
  triangle.green = picked->green;
  triangle.blue = picked->blue;
  triangle.colour = picked->index;
  return model::AppendTriangle(state.model, triangle);
}

}  // namespace rendered
