// The disc tool (page 1, tool 6): the circle tool's ring filled with a fan of triangles around
// its centre, in a picked colour.
#pragma once

#include "shell/vek_state.h"
#include "tools/construct/tool_outcome.h"

namespace construct {

// Sets the undo record itself (n + 1 points, n triangles) when the disc was added.
Outcome DiscTool(shell::VekState& state);

}  // namespace construct
