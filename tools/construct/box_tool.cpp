// The corner entries use the shared alternation flags, so a point started before the tool was
// chosen is completed by its first right press; the box is then built from the next two slots,
// each entered in full.
#include "tools/construct/box_tool.h"

#include <cstddef>

#include "platform/platform.h"
#include "screen/mouse.h"
#include "shell/input.h"
#include "tools/construct/colour_pick.h"
#include "tools/construct/point_entry.h"
#include "tools/construct/refuse_press.h"

namespace construct {
namespace {

// Neither step can act, now or later: nothing in the entry loop changes the flags or the last
// point except the steps themselves.
bool EntryDeadEnd(const shell::VekState& state) {
  const shell::PointEntry& e = state.entry;
  const bool left_possible = !e.PointStarted && MayStartPoint(state.model);
  const bool right_possible = !e.PointCompleted && !LastPointComplete(state.model);
  return !left_possible && !right_possible;
}

// One corner: a started point and its completion. False at a dead end, a closed window or
// another choice on the panel.
bool EnterCorner(shell::VekState& state, const PanelChoice& choice) {
  shell::CursorState& c = state.cursor;
  shell::PointEntry& e = state.entry;
  model::Model& m = state.model;
  bool done = false;
  while (!done) {
    if (EntryDeadEnd(state)) {
      RefusalTone();
      return false;
    }
    if (!e.PointStarted && shell::HeldPress(state.mouse, shell::Button::kLeft, c.LeftLatch) &&
        screen::LeftButtonDown(state.mouse) && MayStartPoint(m) && PressPane(state) != 0) {
      StartPointAtPress(state);
    }
    if (!e.PointCompleted && shell::HeldPress(state.mouse, shell::Button::kRight, c.RightLatch) &&
        screen::RightButtonDown(state.mouse) && !LastPointComplete(m) && PressPane(state) != 0) {
      CompletePointAtPress(state);
      done = true;
    }
    shell::InputStep(state);
    if (platform::CloseRequested() || ChoiceChanged(state, choice)) return false;
  }
  return true;
}

}  // namespace

std::array<model::ModelPoint, 6> BoxCorners(const model::ModelPoint& a,
                                            const model::ModelPoint& b) {
  return {{
      {a.x, b.y, a.z},  // 3
      {a.x, b.y, b.z},  // 4
      {b.x, a.y, a.z},  // 5
      {b.x, a.y, b.z},  // 6
      {b.x, b.y, a.z},  // 7
      {a.x, a.y, b.z},  // 8
  }};
}

model::Edit BoxTool(shell::VekState& state) {
  model::Model& m = state.model;
  if (!model::HasRoomFor(m, 8, 12) || EntryDeadEnd(state)) {
    RefusePress(state);
    return {};
  }
  const int a = m.PointCount;
  // A point started before the tool was chosen is slot a: the first right press completes it as
  // the point it is, and the box's corners are then both entered after it. (Taken as a corner, the
  // box would be built from a second slot that no press ever gave.)
  const bool half_entry = state.entry.PointStarted;
  const PanelChoice choice = ChoiceNow(state);
  std::optional<PickedColour> colour;
  if ((!half_entry || EnterCorner(state, choice)) && EnterCorner(state, choice) &&
      EnterCorner(state, choice)) {
    colour = PickTriangleColour(state, state.cursor.LeftLatch);
  }
  if (!colour) return model::Appended(m.PointCount - a, 0);
  const model::ModelPoint corner_a = m.PointTable[static_cast<std::size_t>(a + 1)];
  const model::ModelPoint corner_b = m.PointTable[static_cast<std::size_t>(a + 2)];
  // The box is built on the two slots after a, whatever the entry left in the count.
  model::SetPointCount(m, a + 2);
  // The step is the whole box: the two corners entered, the six others and the twelve triangles.
  model::Edit step = model::Appended(m.PointCount - a, 0);
  for (const model::ModelPoint& p : BoxCorners(corner_a, corner_b))
    step += model::AppendPoint(m, p);
  for (const CornerTriple& t : kBoxTriangles) {
    step += model::AppendTriangle(m, ColouredTriangle(a + t.c1, a + t.c2, a + t.c3, *colour));
  }
  return step;
}

}  // namespace construct
