// The second half of start-up: the graphics mode, the pictures behind the panes, the colour
// roles and palette copies, and the first screen, up to the hand-over to the main loop.
#pragma once

#include "shell/vek_state.h"

namespace app {

void GraphicsSetup(shell::VekState& state);

}  // namespace app
