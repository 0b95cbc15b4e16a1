// Page 2 tool 1: a point clicked on the small rendering is deleted, the points after it move
// down and the triangle corners are renumbered; a point that is a corner of any triangle is
// refused with a long high tone.
#pragma once

#include "model/model_edit.h"
#include "shell/vek_state.h"

namespace rendered {

// One pick on the small rendering (until a point is clicked or another panel cell is chosen),
// then the deletion with its tone: 200 Hz for 500 ms, or 2000 Hz for 2 s when refused. Sets
// CurrentPane to no pane when the picking ends. Returns the deletion (model::DeletePoint), or
// nothing.
model::Edit DeletePointTool(shell::VekState& state);

}  // namespace rendered
