// The main loop: one polling pass after another until the user quits or asks for a new model.
#pragma once

#include "shell/vek_state.h"

namespace shell {

enum class LoopEnd { kQuit, kNewModel };

LoopEnd MainLoop(VekState& state);

}  // namespace shell
