// The collected point goes through StartPoint like any other, so it beeps and shows in the
// panes, then it is dropped again (model::DropLastPoint); its slot keeps the values until
// overwritten.
#include "tools/construct/click_points.h"

#include "model/model_edit.h"
#include "platform/platform.h"
#include "screen/mouse.h"
#include "shell/input.h"
#include "tools/construct/point_entry.h"

namespace construct {
namespace {

// The third press gives the plane's depth: the coordinate the first pane does not show. The
// other side pane does not show it either (both side panes lack x), so a press there would leave
// the figure at the unset −9; it is passed over like any other press that does not qualify.
bool GivesDepth(int pane, int first_pane) {
  const bool side = first_pane == shell::RightPane || first_pane == shell::LeftPane;
  if (!side) return pane != first_pane;
  return pane == shell::FrontPane || pane == shell::AbovePane;
}

bool PressTaken(shell::VekState& state, int which, int first_pane) {
  if (!MayCollect(state)) return false;
  if (!shell::HeldPress(state.mouse, shell::Button::kLeft, state.cursor.LeftLatch)) return false;
  if (!screen::LeftButtonDown(state.mouse)) return false;
  const int pane = PressPane(state);
  if (pane == 0) return false;
  if (which == 2) return pane == first_pane;
  if (which == 3) return GivesDepth(pane, first_pane);
  return true;
}

// One of the three presses (which = 1, 2, 3), taken when its conditions hold: presets the next
// slot to −9, starts a point there (beep, plot), reads it back and drops it again. The first
// press records the pane; sets the flags as a completed point.
model::ModelPoint CollectClickPoint(shell::VekState& state, int which, int& first_pane) {
  shell::CursorState& c = state.cursor;
  model::Model& m = state.model;
  const int pane = PressPane(state);
  if (which == 1) first_pane = pane;
  model::ModelPoint p{model::CollectMarker, model::CollectMarker, model::CollectMarker};
  if (model::HasFreeSlot(m)) {
    model::MarkEntrySlot(m);
    StartPoint(state, pane, c.CursorX, c.CursorY);
    p = model::DropLastPoint(m).value_or(p);
  }
  state.entry.PointStarted = false;
  state.entry.PointCompleted = true;
  return p;
}

}  // namespace

PlaneCase ChoosePlaneCase(const model::ModelPoint& p1, const model::ModelPoint& p2) {
  if (p1.z == model::CollectMarker && p2.z == model::CollectMarker) return PlaneCase::kFront;
  if (p1.y == model::CollectMarker && p2.y == model::CollectMarker) return PlaneCase::kAbove;
  return PlaneCase::kSide;
}

bool MayCollect(const shell::VekState& state) {
  return !state.entry.PointStarted && MayStartPoint(state.model);
}

bool CollectThreePoints(shell::VekState& state, CollectedPoints& points) {
  const PanelChoice choice = ChoiceNow(state);
  int first_pane = 0;
  model::ModelPoint* const targets[] = {&points.p1, &points.p2, &points.p3};
  for (int which = 1; which <= 3; ++which) {
    bool done = false;
    while (!done) {
      if (PressTaken(state, which, first_pane)) {
        *targets[which - 1] = CollectClickPoint(state, which, first_pane);
        WaitForLeftRelease(state);
        done = true;
      }
      shell::InputStep(state);
      if (platform::CloseRequested() || ChoiceChanged(state, choice)) return false;
    }
  }
  return true;
}

}  // namespace construct
