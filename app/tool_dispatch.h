// The panel's tools in one table, {page, cell} to the tool there, which the main loop follows,
// and the tools run with the main loop's work around each: the construction tools of page 1
// (construction_dispatch.cpp) and the rendered-view tools of pages 1 to 3 (rendered_dispatch.cpp).
#pragma once

#include <array>
#include <cstddef>

#include "shell/vek_state.h"

namespace app {

enum class Tool {
  kNone,  // a cell without a tool (page 2's last three), or one that only lights its icon
  // Construction tools (page 1).
  kPoint,
  kBox,
  kCircle,
  kQuad,
  kDisc,
  // Rendered-view tools.
  kAddTriangle,
  kDeletePoint,
  kDeleteTriangle,
  kMovePoint,
  kViewer,
  // The main loop's own.
  kUndo,
  kNewModel,
  kSave,
  kQuit,
};

// kPanelTools[page − 1][tool − 1]: tool 1–6 of page 1–3, in the cells shell::kToolCells names.
inline constexpr std::array<std::array<Tool, 6>, 3> kPanelTools = {{
    {Tool::kPoint, Tool::kBox, Tool::kCircle, Tool::kAddTriangle, Tool::kQuad, Tool::kDisc},
    {Tool::kDeletePoint, Tool::kDeleteTriangle, Tool::kUndo, Tool::kNone, Tool::kNone, Tool::kNone},
    // Tool 2 of page 3 only lights its icon.
    {Tool::kMovePoint, Tool::kNone, Tool::kViewer, Tool::kNewModel, Tool::kSave, Tool::kQuit},
}};

// The tool in cell `tool` (1–6) of page `page` (1–3); kNone outside the panel.
constexpr Tool PanelTool(int page, int tool) {
  if (page < 1 || page > 3 || tool < 1 || tool > 6) return Tool::kNone;
  return kPanelTools[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(tool - 1)];
}

// Runs a construction tool, with the undo record and ActiveTool as its step leaves them.
void RunConstructionTool(shell::VekState& state, Tool tool);

// The rendered-view tools, each with the main loop's steps around it.
void RunAddTriangleTool(shell::VekState& state);
void RunDeletePointTool(shell::VekState& state);
void RunDeleteTriangleTool(shell::VekState& state);
void RunMovePointTool(shell::VekState& state);
void RunViewerTool(shell::VekState& state);

}  // namespace app
