// Page 1's construction tools. What each added becomes the undo record; a tool that refused or
// added nothing leaves the record of the step before for the undo tool.
#include "app/tool_dispatch.h"
#include "tools/construct/box_tool.h"
#include "tools/construct/point_tool.h"
#include "tools/construct/quad_tool.h"
#include "tools/construct/ring.h"
#include "tools/rendered/undo_tool.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

void RunConstructionTool(VekState& state, Tool tool) {
  const int page = state.panel.ActivePage;
  const int chosen = state.panel.ActiveTool;
  switch (tool) {
    case Tool::kPoint:
      rendered::RecordForUndo(state, construct::PointTool(state));
      return;
    case Tool::kBox:
      rendered::RecordForUndo(state, construct::BoxTool(state));
      break;
    case Tool::kCircle:
      rendered::RecordForUndo(state, construct::RingTool(state, false));
      break;
    case Tool::kQuad:
      rendered::RecordForUndo(state, construct::QuadTool(state));
      break;
    case Tool::kDisc:
      rendered::RecordForUndo(state, construct::RingTool(state, true));
      break;
    default:
      return;
  }
  // A figure given up for another page or tool leaves that choice to act; otherwise the tool has
  // run once and is chosen again for another figure.
  if (state.panel.ActivePage == page && state.panel.ActiveTool == chosen) {
    state.panel.ActiveTool = 0;
  }
}

}  // namespace app
