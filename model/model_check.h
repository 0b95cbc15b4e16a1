// The one rule every model keeps, in memory and in its files: each triangle's three corners are
// points of the model (1…PointCount). The tools never break it; a file may.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"

namespace model {

// Triangle t (1…TriangleCount) has all three corners among the model's points.
bool TriangleSound(const Model& model, int t);

// Every triangle is sound.
bool ModelSound(const Model& model);

// A triangle left out because a corner names no point of the model.
struct DroppedTriangle {
  int number;  // its number before any was left out
  int corner;  // the first corner that names no point
};

// Leaves out every triangle with a corner that is not a point of the model; the others move down
// and keep their order. Returns what was left out, in order.
std::vector<DroppedTriangle> DropUnsoundTriangles(Model& model);

// The line that says a triangle was left out: "Triangle 5 names point 13, but the model has only
// 12 points: it is left out."
std::string DroppedTriangleLine(const DroppedTriangle& dropped, int point_count);

// The model as its files hold it: a point whose entry was never completed (the last point, with
// a coordinate still unset) is left out, then every triangle that is not sound. Each line says
// what was left out.
Model ModelToSave(const Model& model, std::vector<std::string>& lines);

}  // namespace model
