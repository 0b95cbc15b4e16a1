// The panel's tools in one table, {page, cell} to the tool there, which the main loop follows,
// and the tools run with the main loop's work around each: the construction tools of page 1
// (construction_dispatch.cpp) and the rendered-view tools of pages 1 to 3 (rendered_dispatch.cpp).
#pragma once

#include <array>

#include "shell/panel_cell.h"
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

// The tool that runs from each place of the panel (shell/panel_cell.h names the places); a cell
// with no place here holds no tool.
struct PlacedTool {
  shell::PanelPlace place;
  Tool tool;
};
inline constexpr std::array<PlacedTool, 15> kPanelTools = {{
    {shell::kPointPlace, Tool::kPoint},
    {shell::kBoxPlace, Tool::kBox},
    {shell::kRingPlace, Tool::kCircle},
    {shell::kAddTrianglePlace, Tool::kAddTriangle},
    {shell::kQuadPlace, Tool::kQuad},
    {shell::kDiscPlace, Tool::kDisc},
    {shell::kDeletePointPlace, Tool::kDeletePoint},
    {shell::kDeleteTrianglePlace, Tool::kDeleteTriangle},
    {shell::kUndoPlace, Tool::kUndo},
    {shell::kMovePointPlace, Tool::kMovePoint},
    {shell::kLitOnlyPlace, Tool::kNone},
    {shell::kViewerPlace, Tool::kViewer},
    {shell::kNewModelPlace, Tool::kNewModel},
    {shell::kSavePlace, Tool::kSave},
    {shell::kQuitPlace, Tool::kQuit},
}};

// The tool in cell `tool` (1–6) of page `page` (1–3); kNone outside the panel.
constexpr Tool PanelTool(int page, int tool) {
  for (const PlacedTool& placed : kPanelTools) {
    if (shell::PlaceChosen(placed.place, page, tool)) return placed.tool;
  }
  return Tool::kNone;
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
