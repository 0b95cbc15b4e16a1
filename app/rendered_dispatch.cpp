// The rendered-view tools and the main loop's work around each: the saved square, the palette
// restores, the triangle merge, the pane redraw. Every one of them rewrites DAC entries through
// the renderer, so WorkingPalette goes back after each.
#include <cstdint>

#include "app/tool_dispatch.h"
#include "model/model.h"
#include "platform/platform.h"
#include "screen/palette_copy.h"
#include "screen/screen.h"
#include "shell/input.h"
#include "shell/model_points.h"
#include "shell/panel_cell.h"
#include "shell/redraw_panes.h"
#include "tools/rendered/add_triangle_tool.h"
#include "tools/rendered/delete_point_tool.h"
#include "tools/rendered/delete_triangle_tool.h"
#include "tools/rendered/move_point_tool.h"
#include "tools/rendered/undo_tool.h"
#include "tools/rendered/viewer_tool.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

namespace {

void RestoreWorkingPalette(const VekState& state) {
  screen::WritePalette(state.palettes.WorkingPalette);
}

}  // namespace

// Page 1 tool 4.
void RunAddTriangleTool(VekState& state) {
  state.panel.LastCell = kAddTriangleRunningCell;  // the add-triangle tool runs while it stays
  platform::ToneOff();
  const model::Edit added = rendered::AddTriangleTool(state);
  if (!added.ChangesNothing()) {
    PlotModelPointsUnderCursor(state, state.roles.ColourWhite);
  }
  RestoreWorkingPalette(state);
  rendered::RecordForUndo(state, added);
}

// Page 2 tool 1.
void RunDeletePointTool(VekState& state) {
  rendered::RecordForUndo(state, rendered::DeletePointTool(state));
  if (state.panel.LastCell != kDeletePointPlace.cell) {
    RedrawViewPanes(state.model.PointCount, state.model.PointTable, state.pictures,
                    state.pane_colours, state.roles, screen::VgaFrame());
  }
  RestoreWorkingPalette(state);
}

// Page 2 tool 2.
void RunDeleteTriangleTool(VekState& state) {
  SavePaneSquare(state);
  rendered::RecordForUndo(state, rendered::DeleteTriangleTool(state));
  RestorePaneSquare(state);
  RestoreWorkingPalette(state);
}

// Page 3 tool 1: the tool restores the palette and sets LastCell itself.
void RunMovePointTool(VekState& state) {
  rendered::RecordForUndo(state, rendered::MovePointTool(state));
}

// Page 3 tool 3.
void RunViewerTool(VekState& state) {
  state.panel.LastCell = PageButtonCell(kViewerPlace.page);  // the viewer runs while it stays
  SavePaneSquare(state);
  rendered::ViewerTool(state);
  RestorePaneSquare(state);
  RestoreWorkingPalette(state);
}

}  // namespace app
