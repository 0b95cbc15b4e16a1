// Point entry in two panes: a left press in one pane starts a point with the two coordinates
// that pane shows, a right press in another pane completes it. The alternation flags
// PointStarted and PointCompleted keep the presses in step for every tool that enters points.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "model/model_edit.h"
#include "shell/vek_state.h"

namespace construct {

// Beeps, appends a point whose two coordinates come from the cursor position (X, Y) by the
// pane's formulas (model::StartPoint), and replots all points in palette index 15. The third
// coordinate is unset (−1), or the CollectMarker a three-press tool preset there. Does nothing
// when the table has no free slot; callers check the room first. Returns the append.
model::Edit StartPoint(shell::VekState& state, int pane, std::int16_t x, std::int16_t y);

// Beeps twice and sets the pane's two coordinates of slot PointCount (model::CompletePoint): an
// unset (negative) one takes the cursor's value, a set one the average of old and new, a half
// going up.
void CompletePoint(shell::VekState& state, int pane, std::int16_t x, std::int16_t y);

// The last point, slot PointCount (slot 0 while the model is empty), has all three coordinates
// set.
bool LastPointComplete(const model::Model& model);

// A left press may start a point: the model is empty or its last point is complete.
bool MayStartPoint(const model::Model& model);

// The pane a press at the cursor is taken in: the pane the cursor is in at this moment, however
// it got there (kNoPane outside the four panes, where presses are ignored).
int PressPane(const shell::VekState& state);

// A left press taken: StartPoint in the pane of the press at the cursor, the press ended so it
// is taken once, and entry waiting for the right press. Returns the append.
model::Edit StartPointAtPress(shell::VekState& state);
// A right press taken: CompletePoint in the pane of the press at the cursor, the press ended,
// and entry waiting for the next left press.
void CompletePointAtPress(shell::VekState& state);

// The page and tool of the panel when a construction tool began. A press on another page or tool
// while the tool waits for its presses or its digit gives the figure up, so that the press acts
// at once. A ring, disc or rectangle then adds nothing; the box keeps the corners entered in full
// as points, which undo takes back.
struct PanelChoice {
  int page = 0, tool = 0;
};
PanelChoice ChoiceNow(const shell::VekState& state);
bool ChoiceChanged(const shell::VekState& state, const PanelChoice& choice);

// Keeps the cursor moving until the left button is up, so that one press is taken once.
void WaitForLeftRelease(shell::VekState& state);

}  // namespace construct
