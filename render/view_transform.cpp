// The rotations read sines and cosines from the start-up tables only; each stage rounds to whole
// units before the next uses them, so the rounding errors add up stage by stage.
#include "render/view_transform.h"

#include <cmath>
#include <cstdlib>

namespace render {

namespace {

constexpr int kFirstTableDegree = -30;
constexpr int kLastTableDegree = 390;
constexpr double kScale = 0.6;

Turn TurnOf(double angle, const shell::TrigTables& trig) {
  const auto entry = static_cast<std::size_t>(TableIndex(angle) - kFirstTableDegree);
  return {trig.SinTable[entry], trig.CosTable[entry]};
}

// Each stage's products stay within √3 · 32818 of zero, well inside an int.
double Nearest(double v) {
  return NearestWhole(v);
}

}  // namespace

ViewCentre CentreOf(bool large_view) {
  return large_view ? ViewCentre{100.0, 100.0} : ViewCentre{76.0, 50.0};
}

int TableIndex(double angle) {
  if (std::isnan(angle)) return 0;
  const double whole = std::trunc(angle);
  if (whole >= kFirstTableDegree && whole <= kLastTableDegree) return static_cast<int>(whole);
  if (std::isinf(whole)) return 0;
  // fmod is exact, so even a huge angle lands on the right degree of its turn.
  double reduced = std::fmod(whole, 360.0);
  if (reduced < 0) reduced += 360.0;
  return static_cast<int>(reduced);
}

ViewTurns TurnsOf(double angle_x, double angle_y, double angle_z, const shell::TrigTables& trig) {
  return {TurnOf(angle_y, trig), TurnOf(angle_z, trig), TurnOf(angle_x, trig)};
}

ViewCoordinates ToViewCoordinates(const model::ModelPoint& point, double angle_x, double angle_y,
                                  double angle_z, const shell::TrigTables& trig) {
  return ToViewCoordinates(point, TurnsOf(angle_x, angle_y, angle_z, trig));
}

ViewCoordinates ToViewCoordinates(const model::ModelPoint& point, const ViewTurns& turns) {
  // The centring folds coordinates above 99 back (|99 − x|); for 0–99 it is 49 − x.
  const double x0 = std::abs(99 - point.x) - 50;
  const double y0 = std::abs(99 - point.y) - 50;
  const double z0 = point.z - 50;

  const Turn& a = turns.about_y;
  const double x1 = Nearest(a.cos * x0 - a.sin * z0);
  const double z1 = Nearest(a.sin * x0 + a.cos * z0);

  const Turn& b = turns.about_z;
  const double x2 = Nearest(b.cos * x1 + b.sin * y0);
  const double y2 = Nearest(b.cos * y0 - b.sin * x1);

  const Turn& c = turns.about_x;
  const double z3 = Nearest(c.cos * z1 - c.sin * y2);
  const double y3 = Nearest(c.sin * z1 + c.cos * y2);

  // Every stage stays within √3 · 32818 of zero, well inside an int.
  return {static_cast<int>(x2), static_cast<int>(y3), static_cast<int>(z3)};
}

ScreenPosition ToScreen(int x, int y, double zoom_factor, bool large_view) {
  const ViewCentre centre = CentreOf(large_view);
  return {(x * kScale) * zoom_factor + centre.x, (y * kScale) * zoom_factor + centre.y};
}

bool InTriangleWindow(const ScreenPosition& v, bool large_view) {
  // Written so that a position that is not a number fails.
  if (large_view) return v.sx >= 0.0 && v.sx <= 200.0 && v.sy >= 0.0 && v.sy <= 200.0;
  return v.sx > 10.0 && v.sx <= 110.0 && v.sy >= 0.0 && v.sy < 100.0;
}

bool TriangleInWindow(const ScreenPosition& v1, const ScreenPosition& v2, const ScreenPosition& v3,
                      bool large_view) {
  return InTriangleWindow(v1, large_view) && InTriangleWindow(v2, large_view) &&
         InTriangleWindow(v3, large_view);
}

bool InPointWindow(const ScreenPosition& p) {
  return p.sx >= 18.0 && p.sx <= 118.0 && p.sy >= 0.0 && p.sy <= 100.0;
}

double DepthKey(int z1, int z2, int z3) {
  return -(z1 + z2 + z3) / 3.0;
}

}  // namespace render
