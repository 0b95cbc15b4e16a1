// Counts are clamped to the tables first, so a model with counts out of range is checked only
// as far as its tables reach.
#include "model/model_check.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "model/model_edit.h"

namespace model {
namespace {

int BadCorner(const Model& model, const ModelTriangle& t) {
  const int points = std::clamp<int>(model.PointCount, 0, kPointSlots - 1);
  for (const int c : {int{t.corner1}, int{t.corner2}, int{t.corner3}}) {
    if (c < 1 || c > points) return c;
  }
  return -1;
}

}  // namespace

bool TriangleSound(const Model& model, int t) {
  if (t < 1 || t > TriangleLimit(model)) return false;
  return BadCorner(model, model.TriangleTable[static_cast<std::size_t>(t)]) == -1;
}

bool ModelSound(const Model& model) {
  const int triangles = TriangleLimit(model);
  for (int t = 1; t <= triangles; ++t) {
    if (!TriangleSound(model, t)) return false;
  }
  return true;
}

std::vector<DroppedTriangle> DropUnsoundTriangles(Model& model) {
  std::vector<DroppedTriangle> dropped;
  std::vector<int> kept;
  const int triangles = TriangleLimit(model);
  for (int t = 1; t <= triangles; ++t) {
    const int bad = BadCorner(model, model.TriangleTable[static_cast<std::size_t>(t)]);
    if (bad != -1) {
      dropped.push_back({t, bad});
    } else {
      kept.push_back(t);
    }
  }
  KeepTriangles(model, kept);
  return dropped;
}

std::string DroppedTriangleLine(const DroppedTriangle& dropped, int point_count) {
  return "Triangle " + std::to_string(dropped.number) + " names point " +
         std::to_string(dropped.corner) + ", but the model has only " +
         std::to_string(point_count) + " points: it is left out.";
}

Model ModelToSave(const Model& model, std::vector<std::string>& lines) {
  Model saved = model;
  // Points are appended, and the next press completes the last one: only the last point can be
  // one whose entry is unfinished.
  if (saved.PointCount > 0 && saved.PointCount < kPointSlots &&
      !PointComplete(saved.PointTable[static_cast<std::size_t>(saved.PointCount)])) {
    lines.push_back("Point " + std::to_string(saved.PointCount) +
                    " was never completed (a coordinate is not set): it is left out.");
    DropLastPoint(saved);
  }
  for (const DroppedTriangle& d : DropUnsoundTriangles(saved)) {
    lines.push_back(DroppedTriangleLine(d, saved.PointCount));
  }
  return saved;
}

}  // namespace model
