// The tools behind the panel cells, by page and tool number, with the main loop's work around
// each: the construction tools of page 1, and the rendered-view tools of pages 1 to 3.
#pragma once

#include "shell/vek_state.h"

namespace app {

// Runs page 1's tool when it is a construction tool (1 point, 2 box, 3 circle, 5 quad, 6 disc),
// with the undo record and ActiveTool as its dispatch row leaves them.
void RunConstructionTool(shell::VekState& state, int tool);

// Runs a rendered-view tool (page 1 tool 4 add triangle; page 2 tools 1 delete point and 2 delete
// triangle; page 3 tools 1 move point and 3 viewer) with the main loop's steps around it.
void RunRenderedViewTool(shell::VekState& state, int page, int tool);

}  // namespace app
