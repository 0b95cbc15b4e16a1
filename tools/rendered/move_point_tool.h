// Page 3 tool 1: a point clicked on the small rendering gets new coordinates, entered as a new
// point is (a left press in one pane, a right press in another) and then copied over it; the
// triangles that use the point follow it.
#pragma once

#include <cstdint>
#include <optional>

#include "model/model.h"
#include "model/model_edit.h"
#include "shell/vek_state.h"

namespace rendered {

// Replaces point moved with the model's last point (the one just entered) and drops that from
// the count; returns the move (model::MovePoint). A moved point outside 1…PointCount − 1, the
// last point itself included, only drops the entered point.
std::optional<model::Edit> ReplaceMovedPoint(model::Model& model, int moved);

// One move: the pick step (until a point is clicked or another panel cell than the page-3
// button is chosen), then, for a picked point, the placement step (until the point is entered
// or another cell is chosen) and the replacement of the point under the cursor in the pick
// step's last pass. Ends with WorkingPalette in the DAC, and LastCell 4 while the tool stays
// chosen. Returns the move, or nothing.
model::Edit MovePointTool(shell::VekState& state);

}  // namespace rendered
