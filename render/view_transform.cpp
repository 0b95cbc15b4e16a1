// The rotations read sines and cosines from the start-up tables only; each stage rounds to whole
// units before the next uses them, so the rounding errors add up stage by stage.
#include "render/view_transform.h"

#include <cmath>
#include <cstdlib>

namespace render {

namespace {

constexpr int kFirstTableDegree = -30;
constexpr int kLastTableDegree = 390;

Turn TurnOf(double angle, const render::TrigTables& trig) {
  const auto entry = static_cast<std::size_t>(TableIndex(angle) - kFirstTableDegree);
  return {trig.SinTable[entry], trig.CosTable[entry]};
}

}  // namespace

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

ViewTurns TurnsOf(double angle_x, double angle_y, double angle_z, const render::TrigTables& trig) {
  return {TurnOf(angle_y, trig), TurnOf(angle_z, trig), TurnOf(angle_x, trig)};
}

ViewCoordinates ToViewCoordinates(const model::ModelPoint& point, double angle_x, double angle_y,
                                  double angle_z, const render::TrigTables& trig) {
  return ToViewCoordinates(point, TurnsOf(angle_x, angle_y, angle_z, trig));
}

bool InPointWindow(const ScreenPosition& p) {
  return p.sx >= 18.0 && p.sx <= 118.0 && p.sy >= 0.0 && p.sy <= 100.0;
}

}  // namespace render
