// The new position is entered as a new point in a slot past the model and then copied over the
// picked point, so the count ends as it began and the triangles keep their corner numbers.
#include "tools/rendered/move_point_tool.h"

#include <cstddef>

#include "platform/platform.h"
#include "render/render_model.h"
#include "screen/palette_copy.h"
#include "shell/beep.h"
#include "shell/input.h"
#include "tools/construct/model_room.h"
#include "tools/construct/point_entry.h"
#include "tools/rendered/render_view.h"
#include "tools/rendered/view_control.h"

namespace rendered {
namespace {

constexpr int kToolCell = 4;

// Picks a point on the small rendering; the point under the cursor in the last pass is the one
// to move (−1 when none, for example when another panel cell ended the step).
void PickStep(shell::VekState& state, std::int16_t& moved_point) {
  SpinSpeeds spin;
  ToolLatches latches;
  bool indicator_lit = false;
  bool picked = false;
  moved_point = -1;
  RenderView(state, false);
  do {
    shell::UpdateCursor(state, state.cursor.DrawColour);
    shell::PanelHitTest(state, latches.left);
    ViewControlStep(state, spin, false);
    const int hovered = HoverPoint(state, kPanelHoverIndicator, indicator_lit);
    moved_point = static_cast<std::int16_t>(hovered);
    if (hovered != -1 && LeftPress(state, latches.left)) {
      shell::EndPress(state.mouse, shell::Button::kLeft);
      shell::Beep(550, 100);
      picked = true;
    }
  } while (!picked && state.panel.LastCell == kToolCell);
}

// A left press in one pane, a right press in another, on the main loop's latches; no panel, no
// keys. Returns whether the right press was taken.
bool PlacementStep(shell::VekState& state) {
  shell::CursorState& cursor = state.cursor;
  shell::PointEntry& entry = state.entry;
  const shell::PanelState& panel = state.panel;
  bool completed = false;
  do {
    shell::PaneHitTest(cursor);
    shell::UpdateCursor(state, cursor.DrawColour);
    if (!entry.PointStarted && LeftPress(state, cursor.LeftLatch) &&
        construct::PressPane(state) != shell::kNoPane) {
      construct::StartPointAtPress(state);
    }
    if (!entry.PointCompleted && RightPress(state, cursor.RightLatch) &&
        construct::PressPane(state) != shell::kNoPane) {
      construct::CompletePointAtPress(state);
      completed = true;
    }
  } while (!completed && panel.ActivePage == 3 && panel.ActiveTool == 1 &&
           !platform::CloseRequested());
  return completed;
}

}  // namespace

std::optional<model::Edit> ReplaceMovedPoint(model::Model& model, int moved) {
  const int last = model.PointCount;
  if (last < 1 || last >= model::kPointSlots) return std::nullopt;
  const model::ModelPoint entered = model.PointTable[static_cast<std::size_t>(last)];
  --model.PointCount;
  if (moved < 1 || moved >= last) return std::nullopt;
  return model::MovePoint(model, moved, entered);
}

model::Edit MovePointTool(shell::VekState& state) {
  std::int16_t moved_point = -1;
  PickStep(state, moved_point);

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
    state.model.PointTable[static_cast<std::size_t>(start_count + 1)] = model::ModelPoint{};
    completed = PlacementStep(state);
    state.entry = outer;
  } else if (moved_point != -1) {
    construct::RefusalTone();  // no free slot for the point being entered
  }

  std::optional<model::Edit> move;
  if (completed && moved_point != -1 && state.model.PointCount == start_count + 1) {
    move = ReplaceMovedPoint(state.model, moved_point);
  } else {
    state.model.PointCount = start_count;  // whatever was entered is dropped
  }

  screen::WritePalette(state.palettes.WorkingPalette);
  state.panel.LastCell = kToolCell;
  return move.value_or(model::Edit{});
}

}  // namespace rendered
