// The tool keeps latches of its own, so the press that chose its panel cell is not taken as a
// click on the rendering.
#include "tools/rendered/delete_point_tool.h"

#include <algorithm>
#include <cstddef>

#include "render/render_model.h"
#include "shell/beep.h"
#include "shell/input.h"
#include "tools/rendered/render_view.h"
#include "tools/rendered/view_control.h"

namespace rendered {
namespace {

constexpr int kToolCell = 4;

int TriangleLimit(const model::Model& model) {
  return std::clamp<int>(model.TriangleCount, 0, model::kTriangleSlots);
}

bool IsCorner(const model::ModelTriangle& t, int p) {
  return t.corner1 == p || t.corner2 == p || t.corner3 == p;
}

void Renumber(std::uint16_t& corner, int p) {
  if (corner > p) --corner;
}

}  // namespace

bool PointInUse(const model::Model& model, int p) {
  const int triangles = TriangleLimit(model);
  for (int t = 1; t <= triangles; ++t) {
    if (IsCorner(model.TriangleTable[static_cast<std::size_t>(t)], p)) return true;
  }
  return false;
}

PointDeletion DeletePoint(model::Model& model, int p) {
  if (p < 1 || p > model.PointCount || model.PointCount >= model::kPointSlots) {
    return PointDeletion::kNoSuchPoint;
  }
  if (PointInUse(model, p)) return PointDeletion::kInUse;
  const int triangles = TriangleLimit(model);
  --model.PointCount;
  for (int k = p; k <= model.PointCount; ++k) {
    model.PointTable[static_cast<std::size_t>(k)] =
        model.PointTable[static_cast<std::size_t>(k + 1)];
  }
  // The slot the last point left is the next one a point is entered into, and point entry keeps
  // the coordinate a pane does not give: a stale copy of that point would make the new point
  // complete at once, with the old point's third coordinate. The slot is unset instead.
  model.PointTable[static_cast<std::size_t>(model.PointCount + 1)] = model::ModelPoint{};
  for (int t = 1; t <= triangles; ++t) {
    model::ModelTriangle& tri = model.TriangleTable[static_cast<std::size_t>(t)];
    Renumber(tri.corner1, p);
    Renumber(tri.corner2, p);
    Renumber(tri.corner3, p);
  }
  return PointDeletion::kDeleted;
}

void DeletePointTool(shell::VekState& state) {
  SpinSpeeds spin;
  ToolLatches latches;
  int picked = -1;
  bool indicator_lit = false;
  RenderView(state, false);
  do {
    shell::UpdateCursor(state, state.cursor.DrawColour);
    shell::PanelHitTest(state, latches.left);
    ViewControlStep(state, spin, false);
    const int hovered = HoverPoint(state, kPanelHoverIndicator, indicator_lit);
    if (hovered != -1 && LeftPress(state, latches.left)) picked = hovered;
  } while (picked == -1 && state.panel.LastCell == kToolCell);
  // The click has done its work, deleted or refused: held on, it must not delete again in the
  // next call of the tool.
  if (picked != -1) shell::EndPress(state.mouse, shell::Button::kLeft);

  state.cursor.CurrentPane = shell::kNoPane;
  if (picked == -1 || state.panel.LastCell != kToolCell) return;
  if (picked > state.model.PointCount) return;  // the map names only points of the model
  // The refusal tone is the only report; the deletion's tone sounds before the change.
  if (PointInUse(state.model, picked)) {
    shell::Beep(2000, 2000);
    return;
  }
  shell::Beep(200, 500);
  const model::ModelPoint old = state.model.PointTable[static_cast<std::size_t>(picked)];
  if (DeletePoint(state.model, picked) == PointDeletion::kDeleted) {
    shell::RecordPointChange(state.undo, shell::UndoRecord::Change::kPointDeleted, picked, old);
  }
}

}  // namespace rendered
