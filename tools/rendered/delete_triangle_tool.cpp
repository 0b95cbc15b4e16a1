// The clicked index is SavedPixel, the colour the cursor pixel covers. The cursor is repainted
// white on every pass, so it never hides the picture's index under it.
#include "tools/rendered/delete_triangle_tool.h"

#include <cstddef>
#include <optional>

#include "render/render_model.h"
#include "screen/screen.h"
#include "shell/beep.h"
#include "shell/input.h"
#include "shell/panel_cell.h"
#include "shell/view_indicator.h"
#include "tools/rendered/render_view.h"
#include "tools/rendered/view_control.h"

namespace rendered {
namespace {

constexpr int kToolCell = shell::kDeleteTrianglePlace.cell;
constexpr std::int16_t kLastRenderedColumn = 199;  // CursorX of screen column 209

}  // namespace

int ClickedTriangle(std::uint8_t index, const render::DepthTable& order,
                    const model::Model& model) {
  if (index < 1 || index > model.TriangleCount) return 0;
  const int t = order[index];
  return t >= 1 && t <= model.TriangleCount ? t : 0;
}

model::Edit DeleteTriangleTool(shell::VekState& state) {
  shell::CursorState& cursor = state.cursor;
  SpinSpeeds spin;
  std::optional<model::Edit> deletion;
  char key = ' ';
  RenderView(state, true);
  do {
    shell::UpdateCursor(state, cursor.DrawColour);
    shell::PanelHitTest(state);
    shell::RefreshCursorPixel(state.panel.LastCell, cursor, state.roles, screen::VgaFrame());
    key = ViewControlStep(state, spin, true);
    if (cursor.CursorX <= kLastRenderedColumn && LeftPress(state, cursor.LeftLatch)) {
      const std::uint8_t index = cursor.SavedPixel;
      const int t = ClickedTriangle(index, state.pick.DepthOrder, state.model);
      // One click, one deletion: held on, the press must not delete again in the next call.
      shell::EndPress(state.mouse, shell::Button::kLeft);
      if (t != 0) {
        // The triangle flashes white, then red (the DAC keeps 63 of the 255 written).
        screen::SetPaletteEntry(index, 255, 255, 255);
        deletion = model::DeleteTriangle(state.model, t);
        screen::SetPaletteEntry(index, 255, 0, 0);
      } else {
        shell::Beep(1000, 250);
      }
      state.panel.LastCell = kToolCell;
    }
  } while (state.panel.LastCell == kToolCell && !deletion && key != '2');
  return deletion.value_or(model::Edit{});
}

}  // namespace rendered
