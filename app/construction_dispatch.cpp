// Page 1's construction tools. What each added becomes the undo record; a tool that refused or
// added nothing leaves the record of the step before for the undo tool.
#include <optional>

#include "app/tool_dispatch.h"
#include "model/model_edit.h"
#include "tools/construct/box_tool.h"
#include "tools/construct/point_tool.h"
#include "tools/construct/quad_tool.h"
#include "tools/construct/ring.h"
#include "tools/rendered/undo_tool.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

namespace {

// The tool's step, or nothing for a tool that is not a construction tool.
std::optional<model::Edit> RunTool(VekState& state, Tool tool) {
  switch (tool) {
    case Tool::kPoint:
      return construct::PointTool(state);
    case Tool::kBox:
      return construct::BoxTool(state);
    case Tool::kCircle:
      return construct::RingTool(state, false);
    case Tool::kQuad:
      return construct::QuadTool(state);
    case Tool::kDisc:
      return construct::RingTool(state, true);
    default:
      return std::nullopt;
  }
}

}  // namespace

void RunConstructionTool(VekState& state, Tool tool) {
  const int page = state.panel.ActivePage;
  const int chosen = state.panel.ActiveTool;
  const std::optional<model::Edit> added = RunTool(state, tool);
  if (!added) return;
  rendered::RecordForUndo(state, *added);
  // The point tool runs a pass at a time and stays chosen. A figure given up for another page or
  // tool leaves that choice to act; otherwise the tool has run once and is chosen again for
  // another figure.
  if (tool != Tool::kPoint && state.panel.ActivePage == page && state.panel.ActiveTool == chosen) {
    state.panel.ActiveTool = 0;
  }
}

}  // namespace app
