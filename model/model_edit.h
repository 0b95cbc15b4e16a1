// Every change made to the model's tables: appending points and triangles, deleting a point
// (the corners renumbered) or a triangle, moving a point, putting a point or triangle back. Each
// returns the change it made as an Edit, and Reverse gives any Edit back, so the undo tool
// works on values and nothing else writes the tables.
#pragma once

#include <cstdint>
#include <optional>

#include "model/model.h"

namespace model {

// One change to the tables, enough to reverse it. Appends are counts: how many points and
// triangles were appended (negative once they were taken back). A deletion, a put-back or a
// move keeps what it changed, so that the change can be made again at its place.
struct Edit {
  std::int16_t LastAddedPoints = 0;
  std::int16_t LastAddedTriangles = 0;
  enum class Change {
    kCounts,           // LastAddedPoints, LastAddedTriangles
    kPointDeleted,     // point `number` was deleted; `point` is what it held
    kPointPutBack,     // point `number` was put back
    kTriangleDeleted,  // triangle `number` was deleted; `triangle` is what it held
    kTrianglePutBack,  // triangle `number` was put back
    kPointMoved,       // point `number` was moved; `point` is where it was
  };
  Change change = Change::kCounts;
  int number = 0;
  ModelPoint point{};
  ModelTriangle triangle{};

  // Nothing appended, deleted or moved: an undo record is left as it was.
  bool ChangesNothing() const {
    return change == Change::kCounts && LastAddedPoints == 0 && LastAddedTriangles == 0;
  }
  // The change moved, took out or put in points (the panes show them).
  bool ChangesPoints() const;
};

// The edit of a step that appended that many points and triangles (point entry appends the
// points it enters itself).
Edit Appended(int points, int triangles);
// Appends of one step summed, so that the step is reversed at once.
Edit& operator+=(Edit& step, const Edit& append);

// True when the model can take that many more points and triangles (kMaxPoints, kMaxTriangles).
bool HasRoomFor(const Model& model, int points, int triangles);

// Appends a point or a triangle. The caller has made sure of the room (HasRoomFor); a slot past
// the table is never written even so, and then nothing was appended.
Edit AppendPoint(Model& model, const ModelPoint& point);
Edit AppendTriangle(Model& model, const ModelTriangle& triangle);

// Some triangle 1…TriangleCount has point p as a corner.
bool PointInUse(const Model& model, int p);

// Deletes point p unless it is no point of the model or some triangle has it as a corner: the
// points after it move down by one, the slot the last one left is unset, and every corner above
// p drops by one.
std::optional<Edit> DeletePoint(Model& model, int p);

// Deletes triangle t of 1…TriangleCount: the triangles after it move down by one (the old last
// slot keeps its copy).
std::optional<Edit> DeleteTriangle(Model& model, int t);

// Puts point p back at its place (1…PointCount + 1, while a slot is free): the points from p on
// move up and the corners that named them follow.
std::optional<Edit> PutBackPoint(Model& model, int p, const ModelPoint& point);

// Puts triangle t back at its place (1…TriangleCount + 1): the triangles from t on move up.
std::optional<Edit> PutBackTriangle(Model& model, int t, const ModelTriangle& triangle);

// Gives point p of 1…PointCount the place `to`; the Edit keeps where it was.
std::optional<Edit> MovePoint(Model& model, int p, const ModelPoint& to);

// Reverses an edit and returns the edit the reversal made, whose reversal gives the change
// again; nothing, and the model as it was, when the tables no longer allow it. Appended points
// are taken back by moving them out of the panes' range (100 lower on all three axes) and put
// back by moving them in again; counts reverse no further than the tables allow.
std::optional<Edit> Reverse(Model& model, const Edit& edit);

}  // namespace model
