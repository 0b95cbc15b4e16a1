// The undo tool works on the record the last change left: a construction step's counts, or the
// point or triangle a deletion took out, or a moved point's old place. Each use reverses the
// change (model::Reverse) and keeps the reversal as the record, so the next use gives the change
// again.
#include "tools/rendered/undo_tool.h"

#include <optional>

#include "model/model_check.h"
#include "model/model_edit.h"
#include "screen/screen.h"
#include "shell/beep.h"
#include "shell/redraw_panes.h"
#include "tools/construct/point_entry.h"

namespace rendered {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

void RecordForUndo(VekState& state, const model::Edit& edit) {
  if (!edit.ChangesNothing()) state.undo = edit;
}

void UndoTool(VekState& state) {
  model::Model& m = state.model;
  // Whatever the record says, the undo never leaves a triangle with a corner that is not a point:
  // a change that would is refused with the refusal tone and the model stays as it was.
  const bool sound_before = model::ModelSound(m);
  const model::Model before = m;
  const model::Edit record_before = state.undo;
  const std::optional<model::Edit> reversal = model::Reverse(m, state.undo);
  if (reversal) state.undo = *reversal;
  const bool points_changed = reversal && reversal->ChangesPoints();
  if (sound_before && !model::ModelSound(m)) {
    m = before;
    state.undo = record_before;
    Beep(200, 250);
  } else if (points_changed) {
    // A point left waiting for its right press may have been taken back, or put back: point
    // entry goes on from the model as it now is.
    const bool waiting = !construct::MayStartPoint(m);
    state.entry.PointStarted = waiting;
    state.entry.PointCompleted = !waiting;
    RedrawViewPanes(m.PointCount, m.PointTable, state.pictures, state.pane_colours, state.roles,
                    screen::VgaFrame());
  }
  state.panel.ActiveTool = 0;
}

}  // namespace rendered
