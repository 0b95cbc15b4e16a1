// Truncation toward zero, not rounding. A value within rounding error of a whole number is
// taken as that number first, so the points that exact arithmetic puts on whole coordinates
// (45 at 240°, the point at 360° straight on the axis) do not depend on the last bit of a sine.
#include "tools/construct/ring.h"

#include <cmath>

#include "platform/platform.h"
#include "screen/screen.h"
#include "shell/input.h"
#include "shell/model_points.h"
#include "tools/construct/colour_pick.h"
#include "tools/construct/point_entry.h"
#include "tools/construct/refuse_press.h"

namespace construct {
namespace {

// Turns three collected points and a typed digit into a ring of points, with a fan of triangles
// for the filled form. RingTool runs the steps in order: input, geometry from RingPoints, then the
// appends to the model. RingPoints works in two in-plane coordinates, with Project and Place
// converting to and from model axes. RingFan relies on the centre being appended first and the
// ring points following it in order.
constexpr double kRoundingError = 1e-9;

// A value such as 44.9999999999 lies within the tolerance of 45 and gives 45, while -22.5 is cut
// to -22.
std::int16_t Trunc(double v) {
  const double whole = std::round(v);
  return static_cast<std::int16_t>(std::abs(v - whole) < kRoundingError ? whole : std::trunc(v));
}

// In-plane coordinates (a, b) of a point for a plane case.
struct InPlane {
  double a, b;
};

InPlane Project(const model::ModelPoint& p, PlaneCase plane) {
  switch (plane) {
    case PlaneCase::kFront:
      return {double(p.x), double(p.y)};
    case PlaneCase::kAbove:
      return {double(p.x), double(p.z)};
    case PlaneCase::kSide:
      break;
  }
  return {double(p.y), double(p.z)};
}

// Inverse of Project: both must keep the same axis order for each plane, and the axis outside the
// plane comes from the centre.
model::ModelPoint Place(std::int16_t a, std::int16_t b, const model::ModelPoint& centre,
                        PlaneCase plane) {
  switch (plane) {
    case PlaneCase::kFront:
      return {a, b, centre.z};
    case PlaneCase::kAbove:
      return {a, centre.y, b};
    case PlaneCase::kSide:
      break;
  }
  return {centre.x, a, b};
}

}  // namespace

Ring RingPoints(const CollectedPoints& points, int n) {
  const PlaneCase plane = ChoosePlaneCase(points.p1, points.p2);
  const model::ModelPoint& p1 = points.p1;
  const model::ModelPoint& p3 = points.p3;
  Ring ring;
  switch (plane) {
    case PlaneCase::kFront:
      ring.centre = {p1.x, p1.y, p3.z};
      break;
    case PlaneCase::kAbove:
      ring.centre = {p1.x, p3.y, p1.z};
      break;
    case PlaneCase::kSide:
      ring.centre = {p3.x, p1.y, p1.z};
      break;
  }
  const InPlane first = Project(p1, plane);
  const InPlane second = Project(points.p2, plane);
  const double r = std::sqrt((first.a - second.a) * (first.a - second.a) +
                             (first.b - second.b) * (first.b - second.b));
  // A count below three gives 0, so the loop and its division by the count are skipped and only
  // the centre is set. The upper clamp keeps k - 1 inside the array.
  ring.count = n < kFewestRingPoints ? 0 : (n > kMostRingPoints ? kMostRingPoints : n);
  for (int k = 1; k <= ring.count; ++k) {
    // With P1 at (10, 20) in the plane, r = 5 and four points, k = 1 gives (15, 20) and k = 4, at
    // 360°, gives (10, 25).
    const double theta = screen::DegToRad(360.0 * k / ring.count);
    ring.points[static_cast<std::size_t>(k - 1)] =
        Place(Trunc(first.a + r * std::sin(theta)), Trunc(first.b + r * std::cos(theta)),
              ring.centre, plane);
  }
  return ring;
}

std::vector<CornerTriple> RingFan(int s, int n) {
  std::vector<CornerTriple> fan;
  for (int k = 1; k < n; ++k) fan.push_back({s, s + k, s + k + 1});
  // The last triangle closes the ring back to its first point: s = 10 and n = 3 give (10, 11, 12),
  // (10, 12, 13) and (10, 13, 11).
  if (n > 0) fan.push_back({s, s + n, s + 1});
  return fan;
}

std::optional<int> WaitForRingSize(shell::VekState& state, bool filled) {
  const model::Model& model = state.model;
  // Taken before the loop, as the choice each pass is compared with.
  const PanelChoice choice = ChoiceNow(state);
  while (!platform::CloseRequested()) {
    shell::UpdateCursor(state, state.cursor.DrawColour);
    shell::PanelHitTest(state);
    if (ChoiceChanged(state, choice)) break;
    if (!platform::KeyWaiting()) continue;
    const char key = platform::ReadKey();
    if (key < '0' + kFewestRingPoints || key > '0' + kMostRingPoints) continue;
    const int n = key - '0';
    // The extra point is the centre: a filled ring of 5 needs room for 6 points and 5 triangles.
    // After a refusal the loop goes on, so a smaller digit can still be typed.
    if (model::HasRoomFor(model, n + 1, filled ? n : 0)) return n;
    RefusalTone();
  }
  return std::nullopt;
}

model::Edit RingTool(shell::VekState& state, bool filled) {
  model::Model& m = state.model;
  if (!model::HasRoomFor(m, kFewestRingPoints + 1, filled ? kFewestRingPoints : 0) ||
      !MayCollect(state)) {
    RefusePress(state);
    return {};
  }
  CollectedPoints points;
  if (!CollectThreePoints(state, points)) return {};
  const std::optional<int> n = WaitForRingSize(state, filled);
  if (!n) return {};
  const Ring ring = RingPoints(points, *n);
  // The colour is picked before anything is added, so a closed window leaves the model as it was.
  std::optional<PickedColour> colour;
  if (filled) {
    colour = PickTriangleColour(state, state.cursor.LeftLatch);
    if (!colour) return {};
  }
  // Read before the appends: with 7 points in the model the centre becomes point 8 and the ring
  // starts at 9, the numbers RingFan gives the corners.
  const int s = m.PointCount + 1;
  // Every append is added to this one edit, so the undo record covers the whole figure.
  model::Edit step = model::AppendPoint(m, ring.centre);
  for (int k = 0; k < ring.count; ++k) {
    step += model::AppendPoint(m, ring.points[static_cast<std::size_t>(k)]);
  }
  if (filled) {
    for (const CornerTriple& t : RingFan(s, ring.count)) {
      step += model::AppendTriangle(m, ColouredTriangle(t.c1, t.c2, t.c3, *colour));
    }
  }
  shell::PlotModelPointsUnderCursor(state, state.roles.ColourWhite);
  return step;
}

}  // namespace construct
