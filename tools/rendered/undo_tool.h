// The undo tool (page 2 tool 3), which reverses the change the undo record describes.
#pragma once

#include "model/model_edit.h"
#include "shell/vek_state.h"

namespace rendered {

// What a tool changed becomes the undo record; a tool that changed nothing leaves the record of
// the change before.
void RecordForUndo(shell::VekState& state, const model::Edit& edit);

// Takes the last change back, or puts it back.
void UndoTool(shell::VekState& state);

}  // namespace rendered
