// The tool keeps latches of its own, so the press that chose its panel cell is not taken as a
// click on the rendering.
#include "tools/rendered/delete_point_tool.h"

#include "model/model_edit.h"
#include "shell/beep.h"
#include "shell/input.h"
#include "shell/panel_cell.h"
#include "tools/rendered/view_control.h"

namespace rendered {
namespace {

constexpr int kToolCell = shell::kDeletePointPlace.cell;

bool StillChosen(const shell::VekState& state) {
  return state.panel.LastCell == kToolCell;
}

}  // namespace

model::Edit DeletePointTool(shell::VekState& state) {
  // The click ends its press when it has done its work, deleted or refused: held on, it must not
  // delete again in the next call of the tool.
  const int picked = PickPoint(state, StillChosen);

  state.cursor.CurrentPane = shell::kNoPane;
  if (picked == -1 || state.panel.LastCell != kToolCell) return {};
  if (picked > state.model.PointCount) return {};  // the map names only points of the model
  // The refusal tone is the only report; the deletion's tone sounds before the change.
  if (model::PointInUse(state.model, picked)) {
    shell::Beep(2000, 2000);
    return {};
  }
  shell::Beep(200, 500);
  return model::DeletePoint(state.model, picked).edit;
}

}  // namespace rendered
