// The geometry of the rendered view: a model point centred and turned about three axes into
// whole view coordinates, placed on the screen for either view size, the windows a triangle or
// a point must lie in to be drawn, and the depth key that orders the triangles.
#pragma once

#include <cstdlib>

#include "model/model.h"
#include "render/view_state.h"

namespace render {

// X grows to the right, Y downward, Z toward the viewer. Model coordinates 0–99 give values in
// −87…87; wider ones are kept whole rather than wrapped at 16 bits.
struct ViewCoordinates {
  int X = 0, Y = 0, Z = 0;
  friend bool operator==(const ViewCoordinates&, const ViewCoordinates&) = default;
};

// An untruncated screen position; a pixel is (trunc sx, trunc sy).
struct ScreenPosition {
  double sx = 0.0, sy = 0.0;
};

// Where view (0, 0) lies: (76, 50) in the small view, (100, 100) in the large one.
struct ViewCentre {
  double x = 0.0, y = 0.0;
};
inline ViewCentre CentreOf(bool large_view) {
  return large_view ? ViewCentre{100.0, 100.0} : ViewCentre{76.0, 50.0};
}

// The trig table entry for an angle: the whole degree toward zero. Degrees −30…390 are in the
// tables as they are; any other (and a value that is not a number, taken as 0) is brought into
// 0…359 by whole turns first, so no angle reaches past the tables.
int TableIndex(double angle);

// The integer nearest to v, halves away from zero, for |v| < 2^31: the same as std::round but
// without a library call. Adding the largest double below one half and truncating gives the
// nearest integer: a value just below a half stays below the next integer, since the sum is
// rounded to a double no greater than it.
inline constexpr double kJustBelowHalf = 0.49999999999999994;
inline int NearestWhole(double v) {
  return static_cast<int>(v + (v < 0 ? -kJustBelowHalf : kJustBelowHalf));
}

// The sine and cosine of one turn, from the tables.
struct Turn {
  double sin = 0.0, cos = 1.0;
};
// The three turns of a view, looked up once for every point of a render.
struct ViewTurns {
  Turn about_y, about_z, about_x;
};
ViewTurns TurnsOf(double angle_x, double angle_y, double angle_z, const render::TrigTables& trig);

// Centre, turn about Y by AngleY, about Z by AngleZ, about X by AngleX, rounding to whole units
// after each turn (halves away from zero).
ViewCoordinates ToViewCoordinates(const model::ModelPoint& point, double angle_x, double angle_y,
                                  double angle_z, const render::TrigTables& trig);
// Defined here so that a loop over a model's points has it in line.
inline ViewCoordinates ToViewCoordinates(const model::ModelPoint& point, const ViewTurns& turns) {
  // The centring folds coordinates above 99 back (|99 − x|); for 0–99 it is 49 − x.
  const double x0 = std::abs(99 - point.x) - 50;
  const double y0 = std::abs(99 - point.y) - 50;
  const double z0 = point.z - 50;
  // Each stage's products stay within √3 · 32818 of zero, well inside an int.
  const auto nearest = [](double v) -> double { return NearestWhole(v); };

  const Turn& a = turns.about_y;
  const double x1 = nearest(a.cos * x0 - a.sin * z0);
  const double z1 = nearest(a.sin * x0 + a.cos * z0);

  const Turn& b = turns.about_z;
  const double x2 = nearest(b.cos * x1 + b.sin * y0);
  const double y2 = nearest(b.cos * y0 - b.sin * x1);

  const Turn& c = turns.about_x;
  const double z3 = nearest(c.cos * z1 - c.sin * y2);
  const double y3 = nearest(c.sin * z1 + c.cos * y2);

  return {static_cast<int>(x2), static_cast<int>(y3), static_cast<int>(z3)};
}

// Parallel projection at a fixed scale of 0.6 times the zoom about the view's centre.
inline ScreenPosition ToScreen(int x, int y, double zoom_factor, bool large_view) {
  constexpr double kScale = 0.6;
  const ViewCentre centre = CentreOf(large_view);
  return {(x * kScale) * zoom_factor + centre.x, (y * kScale) * zoom_factor + centre.y};
}

// Small view: 10 < sx ≤ 110 and 0 ≤ sy < 100. Large view: 0 ≤ sx ≤ 200 and 0 ≤ sy ≤ 200.
inline bool InTriangleWindow(const ScreenPosition& v, bool large_view) {
  // Written so that a position that is not a number fails, and without a branch, so a loop
  // over points can test several at once.
  const bool large = (v.sx >= 0.0) & (v.sx <= 200.0) & (v.sy >= 0.0) & (v.sy <= 200.0);
  const bool small = (v.sx > 10.0) & (v.sx <= 110.0) & (v.sy >= 0.0) & (v.sy < 100.0);
  return large_view ? large : small;
}
// Both sizes: 18 ≤ sx ≤ 118 and 0 ≤ sy ≤ 100.
bool InPointWindow(const ScreenPosition& position);

}  // namespace render
