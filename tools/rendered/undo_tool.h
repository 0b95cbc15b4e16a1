// The undo tool (page 2 tool 3), which reverses the change the undo record describes.
#pragma once

#include "shell/vek_state.h"

namespace rendered {

// Takes the last change back, or puts it back.
void UndoTool(shell::VekState& state);

}  // namespace rendered
