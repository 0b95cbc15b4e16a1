// The new position is entered as a new point in a slot past the model and then copied over the
// picked point, so the count ends as it began and the triangles keep their corner numbers.
#include "tools/rendered/move_point_tool.h"

#include <cstddef>

#include "platform/platform.h"
#include "render/render_model.h"
#include "screen/palette_copy.h"
#include "shell/beep.h"
#include "shell/input.h"
#include "shell/panel_cell.h"
#include "tools/construct/point_entry.h"
#include "tools/construct/refuse_press.h"
#include "tools/rendered/render_view.h"
#include "tools/rendered/view_control.h"

namespace rendered {
namespace {

constexpr shell::PanelPlace kPlace = shell::kMovePointPlace;
constexpr int kToolCell = kPlace.cell;
constexpr int kPageCell = shell::PageButtonCell(kPlace.page);

bool Chosen(const shell::PanelState& p) {
  return shell::PlaceChosen(kPlace, p.ActivePage, p.ActiveTool);
}

// The pick step goes on while the tool stays chosen: the page-3 button pressed again changes
// nothing, any other cell leaves the tool at once (a closed window asks to quit). Demo mode
// sets LastCell to the page-3 button before every pass, so there it ends after one pass.
bool StillPicking(const shell::VekState& state) {
  const shell::PanelState& p = state.panel;
  if (!Chosen(p)) return false;
  return p.LastCell == kToolCell || (p.LastCell == kPageCell && !state.DemoMode);
}

bool GoOnPicking(const shell::VekState& state) {
  return StillPicking(state) && !platform::CloseRequested();
}

// Picks a point on the small rendering; true when one was picked (with a short beep), its number
// in moved_point (−1 when none, for example when another panel cell ended the step).
bool PickStep(shell::VekState& state, std::int16_t& moved_point) {
  moved_point = static_cast<std::int16_t>(PickPoint(state, GoOnPicking));
  if (moved_point == -1) return false;
  shell::Beep(550, 100);
  return true;
}

// A left press in one pane, a right press in another, on the main loop's latches; no keys. A
// press on the panel acts there as it does anywhere, and a cell other than the page-3 button
// ends the step with the move given up. Returns whether the right press was taken.
bool PlacementStep(shell::VekState& state) {
  shell::CursorState& cursor = state.cursor;
  shell::PointEntry& entry = state.entry;
  const shell::PanelState& panel = state.panel;
  bool completed = false;
  do {
    shell::PaneHitTest(cursor);
    shell::UpdateCursor(state, cursor.DrawColour);
    shell::PanelHitTest(state);
    if (!entry.PointStarted && LeftPress(state, cursor.LeftLatch) &&
        construct::PressPane(state) != shell::kNoPane) {
      construct::StartPointAtPress(state);
    }
    if (!entry.PointCompleted && RightPress(state, cursor.RightLatch) &&
        construct::PressPane(state) != shell::kNoPane) {
      construct::CompletePointAtPress(state);
      completed = true;
    }
  } while (!completed && Chosen(panel) && !platform::CloseRequested());
  return completed;
}

}  // namespace

std::optional<model::Edit> ReplaceMovedPoint(model::Model& model, int moved) {
  const int last = model.PointCount;
  const std::optional<model::ModelPoint> entered = model::DropLastPoint(model);
  if (!entered || moved < 1 || moved >= last) return std::nullopt;
  return model::MovePoint(model, moved, *entered);
}

model::Edit MovePointTool(shell::VekState& state) {
  std::int16_t moved_point = -1;
  // Without a picked point there is nothing to place: the cell that ended the pick acts at once,
  // and LastCell keeps its code so that the main loop does not take that press again.
  if (!PickStep(state, moved_point)) {
    screen::WritePalette(state.palettes.WorkingPalette);
    return {};
  }

  const std::int16_t start_count = state.model.PointCount;
  bool completed = false;
  if (start_count >= 0 && start_count < model::kPointSlots - 1) {
    // The move is an entry of its own: it starts as after a completed entry, so the first
    // press it takes is a left one, and it gives back the flags of any entry left unfinished
    // in the construction tools.
    const shell::PointEntry outer = state.entry;
    state.entry = shell::PointEntry{false, true};
    // The new position is entered into the free slot after the last point. A slot used before
    // (an earlier move, an undo) would give its old third coordinate to the entry, which the
    // right press then averages with instead of taking: it starts unset.
    model::ClearEntrySlot(state.model);
    completed = PlacementStep(state);
    state.entry = outer;
  } else if (moved_point != -1) {
    construct::RefusalTone();  // no free slot for the point being entered
  }

  std::optional<model::Edit> move;
  if (completed && moved_point != -1 && state.model.PointCount == start_count + 1) {
    move = ReplaceMovedPoint(state.model, moved_point);
  } else {
    // Whatever was entered is dropped; the move alone is what undo takes back.
    model::SetPointCount(state.model, start_count);
  }
  // The entered point's slot past the model goes back to unset: a copy left there would hand its
  // coordinates to the next point entered, which would look complete after its first press.
  model::ClearEntrySlot(state.model);

  screen::WritePalette(state.palettes.WorkingPalette);
  // Still chosen, the tool starts its next pick; a cell pressed during the placement keeps its
  // code.
  if (Chosen(state.panel)) state.panel.LastCell = kToolCell;
  return move.value_or(model::Edit{});
}

}  // namespace rendered
