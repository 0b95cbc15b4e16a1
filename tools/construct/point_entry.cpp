// The pane formulas are the cursor-to-model mapping of the shell; a pane fills in only the two
// axes it shows.
#include "tools/construct/point_entry.h"

#include "model/model_edit.h"
#include "platform/platform.h"
#include "screen/mouse.h"
#include "screen/screen.h"
#include "shell/beep.h"
#include "shell/input.h"
#include "shell/model_points.h"

namespace construct {
namespace {

constexpr std::uint8_t kEntryColour = 15;

// New points are drawn in entry 15, white in the mode's own palette; where a picture's palette
// gives that entry another colour, they are drawn in the white role instead, which is white
// whatever the pictures are.
std::uint8_t EntryColour(const shell::VekState& state) {
  const screen::PaletteEntry& e = state.palettes.WorkingPalette[kEntryColour];
  const bool white = (e.red & 63) == 63 && (e.green & 63) == 63 && (e.blue & 63) == 63;
  return white ? kEntryColour : state.roles.ColourWhite;
}

void PlotAll(shell::VekState& state, std::uint8_t colour) {
  shell::PlotModelPointsUnderCursor(state, colour);
}

// The coordinates a press gives: the two its pane shows.
model::GivenCoordinates Given(int pane, std::int16_t x, std::int16_t y) {
  const shell::ModelCoordinates c = shell::CursorModelCoordinates(x, y, pane);
  model::GivenCoordinates given;
  if (pane == shell::FrontPane || pane == shell::AbovePane) given.x = c.x;
  if (pane == shell::FrontPane || pane == shell::RightPane || pane == shell::LeftPane)
    given.y = c.y;
  if (pane == shell::AbovePane || pane == shell::RightPane || pane == shell::LeftPane)
    given.z = c.z;
  return given;
}

bool SlotInTable(const model::Model& m) {
  return m.PointCount >= 0 && m.PointCount < model::kPointSlots;
}

}  // namespace

model::Edit StartPoint(shell::VekState& state, int pane, std::int16_t x, std::int16_t y) {
  if (!model::HasFreeSlot(state.model)) return {};
  shell::Beep(550, 250);
  const model::Edit started = model::StartPoint(state.model, Given(pane, x, y));
  PlotAll(state, EntryColour(state));
  return started;
}

void CompletePoint(shell::VekState& state, int pane, std::int16_t x, std::int16_t y) {
  if (!SlotInTable(state.model)) return;
  shell::Beep(550, 250);
  platform::Delay(500);
  shell::Beep(550, 250);
  model::CompletePoint(state.model, Given(pane, x, y));
  PlotAll(state, EntryColour(state));
}

bool LastPointComplete(const model::Model& model) {
  if (model.PointCount < 0 || model.PointCount >= model::kPointSlots) return false;
  return model::PointComplete(model.PointTable[static_cast<std::size_t>(model.PointCount)]);
}

bool MayStartPoint(const model::Model& model) {
  return model.PointCount == 0 || LastPointComplete(model);
}

int PressPane(const shell::VekState& state) {
  return shell::PaneAt(state.cursor.CursorX, state.cursor.CursorY);
}

model::Edit StartPointAtPress(shell::VekState& state) {
  const model::Edit started =
      StartPoint(state, PressPane(state), state.cursor.CursorX, state.cursor.CursorY);
  shell::EndPress(state.mouse, shell::Button::kLeft);
  state.entry.PointStarted = true;
  state.entry.PointCompleted = false;
  return started;
}

void CompletePointAtPress(shell::VekState& state) {
  CompletePoint(state, PressPane(state), state.cursor.CursorX, state.cursor.CursorY);
  shell::EndPress(state.mouse, shell::Button::kRight);
  state.entry.PointCompleted = true;
  state.entry.PointStarted = false;
}

PanelChoice ChoiceNow(const shell::VekState& state) {
  return {state.panel.ActivePage, state.panel.ActiveTool};
}

bool ChoiceChanged(const shell::VekState& state, const PanelChoice& choice) {
  return state.panel.ActivePage != choice.page || state.panel.ActiveTool != choice.tool;
}

void WaitForLeftRelease(shell::VekState& state) {
  while (screen::LeftButtonDown(state.mouse) && !platform::CloseRequested()) {
    shell::UpdateCursor(state, state.cursor.DrawColour);
  }
}

}  // namespace construct
