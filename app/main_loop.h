// The main loop: one polling pass after another, each running the active tool of the active
// page and then polling the panel, the panes, the cursor and the keyboard, until the user quits
// or asks for a new model.
#pragma once

#include "shell/vek_state.h"

namespace app {

enum class LoopEnd { kQuit, kNewModel };

// Ends in the quit path (the save dialog unless DemoMode; the caller then ends the program) or
// in the new-model tool (the caller goes back to the start-up dialogue).
LoopEnd MainLoop(shell::VekState& state);

}  // namespace app
