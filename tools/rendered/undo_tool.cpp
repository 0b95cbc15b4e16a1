// The undo tool works on the record the last change left: a construction step's counts, or the
// point or triangle a deletion took out, or a moved point's old place. Each use reverses the
// change and turns the record round, so the next use gives the change again.
#include "tools/rendered/undo_tool.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/model_check.h"
#include "screen/screen.h"
#include "shell/beep.h"
#include "shell/redraw_panes.h"
#include "tools/construct/point_entry.h"
#include "tools/rendered/delete_point_tool.h"
#include "tools/rendered/delete_triangle_tool.h"

namespace rendered {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

namespace {

using Change = UndoRecord::Change;

// Moves points first…last by delta on all three axes: how the undo tool takes points back out of
// the panes' range and puts them back.
void ShiftPoints(model::Model& m, int first, int last, int delta) {
  for (int i = first; i <= last; ++i) {
    model::ModelPoint& pt = m.PointTable[static_cast<std::size_t>(i)];
    pt.x = static_cast<std::int16_t>(pt.x + delta);
    pt.y = static_cast<std::int16_t>(pt.y + delta);
    pt.z = static_cast<std::int16_t>(pt.z + delta);
  }
}

// Takes back or puts back no more than the tables allow: the counts stay within 0…256, and the
// record then says exactly what this use did, so the next use reverses it.
bool UndoCounts(model::Model& m, UndoRecord& undo) {
  const int u =
      std::clamp<int>(undo.LastAddedPoints, m.PointCount - (model::kPointSlots - 1), m.PointCount);
  const int v = std::clamp<int>(undo.LastAddedTriangles, m.TriangleCount - model::kTriangleSlots,
                                m.TriangleCount);
  if (u >= 1) {
    m.PointCount = static_cast<std::int16_t>(m.PointCount - u);
    ShiftPoints(m, m.PointCount + 1, m.PointCount + u, -100);
  } else if (u <= -1) {
    ShiftPoints(m, m.PointCount + 1, m.PointCount - u, 100);
    m.PointCount = static_cast<std::int16_t>(m.PointCount - u);
  }
  m.TriangleCount = static_cast<std::int16_t>(m.TriangleCount - v);
  undo.LastAddedPoints = static_cast<std::int16_t>(-u);
  undo.LastAddedTriangles = static_cast<std::int16_t>(-v);
  return u != 0;
}

// Point p back at its place: the points from p on move up and the corners that named them follow.
bool InsertPoint(model::Model& m, int p, const model::ModelPoint& point) {
  if (m.PointCount < 0 || m.PointCount >= model::kPointSlots - 1 || p < 1 || p > m.PointCount + 1)
    return false;
  for (int k = m.PointCount; k >= p; --k) {
    m.PointTable[static_cast<std::size_t>(k + 1)] = m.PointTable[static_cast<std::size_t>(k)];
  }
  m.PointTable[static_cast<std::size_t>(p)] = point;
  ++m.PointCount;
  const int triangles = std::clamp<int>(m.TriangleCount, 0, model::kTriangleSlots);
  for (int t = 1; t <= triangles; ++t) {
    model::ModelTriangle& tri = m.TriangleTable[static_cast<std::size_t>(t)];
    for (std::uint16_t* c : {&tri.corner1, &tri.corner2, &tri.corner3}) {
      if (*c >= p) ++*c;
    }
  }
  return true;
}

// Triangle t back at its place: the triangles from t on move up.
bool InsertTriangle(model::Model& m, int t, const model::ModelTriangle& triangle) {
  if (m.TriangleCount < 0 || m.TriangleCount >= model::kTriangleSlots || t < 1 ||
      t > m.TriangleCount + 1)
    return false;
  for (int k = m.TriangleCount; k >= t; --k) {
    m.TriangleTable[static_cast<std::size_t>(k + 1)] = m.TriangleTable[static_cast<std::size_t>(k)];
  }
  m.TriangleTable[static_cast<std::size_t>(t)] = triangle;
  ++m.TriangleCount;
  return true;
}

// Reverses the recorded change; true when the points changed (so the panes are drawn anew).
bool Reverse(model::Model& m, UndoRecord& undo) {
  switch (undo.change) {
    case Change::kCounts:
      return UndoCounts(m, undo);
    case Change::kPointDeleted:
      if (!InsertPoint(m, undo.number, undo.point)) return false;
      undo.change = Change::kPointPutBack;
      return true;
    case Change::kPointPutBack:
      if (undo.number < 1 || undo.number > m.PointCount) return false;
      undo.point = m.PointTable[static_cast<std::size_t>(undo.number)];
      if (DeletePoint(m, undo.number) != PointDeletion::kDeleted) return false;
      undo.change = Change::kPointDeleted;
      return true;
    case Change::kTriangleDeleted:
      if (!InsertTriangle(m, undo.number, undo.triangle)) return false;
      undo.change = Change::kTrianglePutBack;
      return false;
    case Change::kTrianglePutBack:
      if (undo.number < 1 || undo.number > m.TriangleCount) return false;
      undo.triangle = m.TriangleTable[static_cast<std::size_t>(undo.number)];
      DeleteTriangle(m, undo.number);
      undo.change = Change::kTriangleDeleted;
      return false;
    case Change::kPointMoved:
      if (undo.number < 1 || undo.number > m.PointCount) return false;
      std::swap(m.PointTable[static_cast<std::size_t>(undo.number)], undo.point);
      return true;
  }
  return false;
}

}  // namespace

void UndoTool(VekState& state) {
  model::Model& m = state.model;
  // Whatever the record says, the undo never leaves a triangle with a corner that is not a point:
  // a change that would is refused with the refusal tone and the model stays as it was.
  const bool sound_before = model::ModelSound(m);
  const model::Model before = m;
  const UndoRecord record_before = state.undo;
  const bool points_changed = Reverse(m, state.undo);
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
