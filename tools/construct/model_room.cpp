// The guards in the appends are a last line only: every tool asks HasRoomFor before it adds.
#include "tools/construct/model_room.h"

#include <cstddef>

#include "shell/beep.h"
#include "tools/construct/point_entry.h"

namespace construct {

bool HasRoomFor(const model::Model& model, int points, int triangles) {
  // The limit itself is allowed: a box needs 8 points, so 247 in the model still fit (255) and 248
  // do not (256).
  return model.PointCount + points <= kMaxPoints &&
         model.TriangleCount + triangles <= kMaxTriangles;
}

void RefusalTone() {
  shell::Beep(200, 250);
}

void RefusePress(shell::VekState& state) {
  // The tone sounds before the wait, which lasts until the button is up or the window closes.
  RefusalTone();
  WaitForLeftRelease(state);
}

void AppendPoint(model::Model& model, const model::ModelPoint& point) {
  if (model.PointCount < 0 || model.PointCount >= model::kPointSlots - 1) return;
  // Raised first, so the count is also the new point's slot: the first point goes into slot 1.
  ++model.PointCount;
  model.PointTable[static_cast<std::size_t>(model.PointCount)] = point;
}

void AppendTriangle(model::Model& model, const model::ModelTriangle& triangle) {
  // A full table leaves the count unchanged and tells the caller nothing.
  if (model.TriangleCount < 0 || model.TriangleCount >= model::kTriangleSlots) return;
  ++model.TriangleCount;
  model.TriangleTable[static_cast<std::size_t>(model.TriangleCount)] = triangle;
}

}  // namespace construct
