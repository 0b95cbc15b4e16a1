// The pane formulas are the cursor-to-model mapping of the shell; a pane fills in only the two
// axes it shows.
#include "tools/construct/point_entry.h"

#include <cmath>
#include <cstddef>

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

std::int16_t Merge(std::int16_t old, std::int16_t value) {
  if (old < 0) return value;
  return static_cast<std::int16_t>(std::floor((old + value) / 2.0 + 0.5));
}

model::ModelPoint& LastSlot(model::Model& m) {
  return m.PointTable[static_cast<std::size_t>(m.PointCount)];
}

bool ShowsX(int pane) {
  return pane == shell::FrontPane || pane == shell::AbovePane;
}
bool ShowsY(int pane) {
  return pane == shell::FrontPane || pane == shell::RightPane || pane == shell::LeftPane;
}
bool ShowsZ(int pane) {
  return pane == shell::AbovePane || pane == shell::RightPane || pane == shell::LeftPane;
}

bool SlotInTable(const model::Model& m) {
  return m.PointCount >= 0 && m.PointCount < model::kPointSlots;
}

}  // namespace

void StartPoint(shell::VekState& state, int pane, std::int16_t x, std::int16_t y) {
  model::Model& m = state.model;
  if (m.PointCount < 0 || m.PointCount >= model::kPointSlots - 1) return;
  shell::Beep(550, 250);
  ++m.PointCount;
  const shell::ModelCoordinates c = shell::CursorModelCoordinates(x, y, pane);
  model::ModelPoint& p = LastSlot(m);
  // The coordinate this pane does not show is left for the right press. A reused slot may still
  // hold a value there (a point taken back by undo, shifted by −100 from a strip's 104, keeps 4),
  // which would complete the point with a coordinate no press gave: it is cleared to unset. Only
  // a three-press tool's marker stays, as the figure is told by it.
  const auto unset = [](std::int16_t v) {
    return v == model::CollectMarker ? v : static_cast<std::int16_t>(-1);
  };
  p.x = ShowsX(pane) ? c.x : unset(p.x);
  p.y = ShowsY(pane) ? c.y : unset(p.y);
  p.z = ShowsZ(pane) ? c.z : unset(p.z);
  PlotAll(state, EntryColour(state));
}

void CompletePoint(shell::VekState& state, int pane, std::int16_t x, std::int16_t y) {
  model::Model& m = state.model;
  if (!SlotInTable(m)) return;
  shell::Beep(550, 250);
  platform::Delay(500);
  shell::Beep(550, 250);
  const shell::ModelCoordinates c = shell::CursorModelCoordinates(x, y, pane);
  model::ModelPoint& p = LastSlot(m);
  if (ShowsX(pane)) p.x = Merge(p.x, c.x);
  if (ShowsY(pane)) p.y = Merge(p.y, c.y);
  if (ShowsZ(pane)) p.z = Merge(p.z, c.z);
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

void StartPointAtPress(shell::VekState& state) {
  StartPoint(state, PressPane(state), state.cursor.CursorX, state.cursor.CursorY);
  shell::EndPress(state.mouse, shell::Button::kLeft);
  state.entry.PointStarted = true;
  state.entry.PointCompleted = false;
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
