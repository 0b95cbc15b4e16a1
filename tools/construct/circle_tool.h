// The circle tool (page 1, tool 3): a centre and a ring of 3–9 points, from three presses and a
// digit.
#pragma once

#include "shell/vek_state.h"
#include "tools/construct/tool_outcome.h"

namespace construct {

// Sets the undo record itself (n + 1 points, no triangles) when the ring was added.
Outcome CircleTool(shell::VekState& state);

}  // namespace construct
