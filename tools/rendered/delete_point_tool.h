// Page 2 tool 1: a point clicked on the small rendering is deleted, the points after it move
// down and the triangle corners are renumbered; a point that is a corner of any triangle is
// refused with a long high tone.
#pragma once

#include "model/model.h"
#include "shell/vek_state.h"

namespace rendered {

// Some triangle 1…TriangleCount has point p as a corner.
bool PointInUse(const model::Model& model, int p);

enum class PointDeletion { kDeleted, kInUse, kNoSuchPoint };

// Deletes point p of the model unless some triangle 1…TriangleCount has it as a corner: records
// p+1…PointCount move down by one (the old last slot keeps its copy) and every corner above p
// drops by one. Makes no sound.
PointDeletion DeletePoint(model::Model& model, int p);

// One pick on the small rendering (until a point is clicked or another panel cell is chosen),
// then the deletion with its tone: 200 Hz for 500 ms, or 2000 Hz for 2 s when refused. Sets
// CurrentPane to no pane when the picking ends.
void DeletePointTool(shell::VekState& state);

}  // namespace rendered
