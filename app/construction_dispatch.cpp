// Page 1's construction tools and the undo record each leaves. A tool that refused or added
// nothing leaves the record of the step before for the undo tool.
#include "app/tool_dispatch.h"
#include "tools/construct/box_tool.h"
#include "tools/construct/circle_tool.h"
#include "tools/construct/disc_tool.h"
#include "tools/construct/point_tool.h"
#include "tools/construct/quad_tool.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

void RunConstructionTool(VekState& state, int tool) {
  using construct::Outcome;
  switch (tool) {
    case 1:
      if (construct::PointTool(state)) RecordAdded(state.undo, 1, 0);
      return;
    case 2:
      if (construct::BoxTool(state) == Outcome::kBuilt) RecordAdded(state.undo, 8, 12);
      break;
    case 3:
      construct::CircleTool(state);  // sets the record itself
      break;
    case 5:
      if (construct::QuadTool(state) == Outcome::kBuilt) RecordAdded(state.undo, 4, 2);
      break;
    case 6:
      construct::DiscTool(state);  // sets the record itself
      break;
    default:
      return;
  }
  state.panel.ActiveTool = 0;
}

}  // namespace app
