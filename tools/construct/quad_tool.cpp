// Only the first plane case that holds is built, in the order front, above, side, so the tool
// always adds exactly the four corners its undo record counts.
#include "tools/construct/quad_tool.h"

#include "tools/construct/colour_pick.h"
#include "tools/construct/refuse_press.h"

namespace construct {

std::array<model::ModelPoint, 4> QuadCorners(const CollectedPoints& points) {
  const model::ModelPoint& p1 = points.p1;
  const model::ModelPoint& p2 = points.p2;
  const model::ModelPoint& p3 = points.p3;
  switch (ChoosePlaneCase(p1, p2)) {
    case PlaneCase::kFront:
      return {{{p1.x, p1.y, p3.z}, {p2.x, p2.y, p3.z}, {p1.x, p2.y, p3.z}, {p2.x, p1.y, p3.z}}};
    case PlaneCase::kAbove:
      return {{{p1.x, p3.y, p1.z}, {p2.x, p3.y, p2.z}, {p1.x, p3.y, p2.z}, {p2.x, p3.y, p1.z}}};
    case PlaneCase::kSide:
      break;
  }
  return {{{p3.x, p1.y, p1.z}, {p3.x, p2.y, p2.z}, {p3.x, p1.y, p2.z}, {p3.x, p2.y, p1.z}}};
}

model::Edit QuadTool(shell::VekState& state) {
  model::Model& m = state.model;
  if (!model::HasRoomFor(m, 4, 2) || !MayCollect(state)) {
    RefusePress(state);
    return {};
  }
  CollectedPoints points;
  if (!CollectThreePoints(state, points)) return {};
  const std::optional<PickedColour> colour = PickTriangleColour(state, state.cursor.LeftLatch);
  if (!colour) return {};
  const int s = m.PointCount + 1;
  model::Edit step;
  for (const model::ModelPoint& p : QuadCorners(points)) step += model::AppendPoint(m, p);
  for (const CornerTriple& t : kQuadTriangles) {
    step += model::AppendTriangle(
        m, ColouredTriangle(s + t.c1 - 1, s + t.c2 - 1, s + t.c3 - 1, *colour));
  }
  return step;
}

}  // namespace construct
