// The point tool (page 1, tool 1): points entered one after another with a left press in one
// pane and a right press in another, and the point and triangle counts in the readout area.
#pragma once

#include "model/model_edit.h"
#include "shell/vek_state.h"

namespace construct {

// One pass, run by the main loop on every pass while the tool is selected: the status display,
// then the left step (start a point) and the right step (complete it). A left press that would
// make a 256th point is refused with the refusal tone. Each press is taken in the pane the cursor
// is in and acts once. Returns the point the pass started, for the undo record, or nothing.
model::Edit PointTool(shell::VekState& state);

}  // namespace construct
