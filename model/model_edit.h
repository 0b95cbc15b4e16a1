// Every change made to the points, triangles and counts of a model's tables: appending points
// and triangles, deleting a point (the corners renumbered) or a triangle, moving a point, putting
// a point or triangle back, the steps of point entry, the triangles kept by the soundness check,
// the mirrors and shifts of all points. Each that undo can take back returns the change it made
// as an Edit, and Reverse gives any Edit back, so the undo tool works on values and nothing else
// changes the points, triangles or counts of a model in use. The model file fills a model's
// tables as it reads it (model_file.h) and gives loaded triangles their colour components, which
// no file holds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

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

// What DeletePoint did: the deletion, or why it refused.
struct PointDeletion {
  enum class Outcome { kDeleted, kInUse, kNoSuchPoint };
  Outcome outcome = Outcome::kNoSuchPoint;
  Edit edit{};  // the deletion, when it was made
  explicit operator bool() const { return outcome == Outcome::kDeleted; }
  // The deletion, or nothing when it was refused.
  std::optional<Edit> Made() const;
};

// Deletes point p unless it is no point of the model (kNoSuchPoint) or some triangle has it as a
// corner (kInUse): the points after it move down by one, the slot the last one left is unset,
// and every corner above p drops by one.
PointDeletion DeletePoint(Model& model, int p);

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

// Point entry. A point is entered into the slot after the last one in two presses: the first
// appends it with the two coordinates its pane gives, the second sets the two its pane gives. The
// slot after the last point is the entry slot; what it holds before the first press decides the
// coordinate no press has given yet, so the tools that enter points preset or clear it.

// The coordinates one press gives: those its pane shows; the others are not given.
struct GivenCoordinates {
  std::optional<std::int16_t> x, y, z;
};

// A slot after the last point is free to enter a point into (the count is within the table).
bool HasFreeSlot(const Model& model);

// The entry slot holds the CollectMarker on all three axes: a three-press tool presets it, so
// that the coordinate its press does not give tells the figure's plane.
void MarkEntrySlot(Model& model);
// The entry slot is unset: an old value left there (an earlier move, an undo) would otherwise
// stand for a coordinate no press gave.
void ClearEntrySlot(Model& model);

// The first press: appends the point in the entry slot with the given coordinates. One not given
// is unset, unless the slot holds the CollectMarker there, which stays. Nothing without a free
// slot.
Edit StartPoint(Model& model, const GivenCoordinates& given);

// The second press: sets the given coordinates of the last point, slot PointCount (slot 0 while
// the model is empty): an unset (negative) one takes the given value, a set one the average of
// old and new, a half going up. Nothing when PointCount is outside the table. Completing is part
// of the step that appended the point; it is not an edit of its own.
void CompletePoint(Model& model, const GivenCoordinates& given);

// Takes the last point out of the model and gives what it holds (its slot keeps it): a point
// entered only to be read, or to be copied over another. Nothing without a last point.
std::optional<ModelPoint> DropLastPoint(Model& model);

// The model's points become 1…count (0…256): points past count are dropped, and slots up to it
// are taken in as they stand (entry fills slots past the count); a count outside the table
// changes nothing. Not an edit of its own: a step that sets the count says what it appended.
void SetPointCount(Model& model, int count);

// Triangles past count are left out; nothing when there are no more than count.
void DropTrianglesPast(Model& model, int count);

// The triangles numbered in kept (rising, within 1…TriangleCount) become 1…n in that order and
// the others are left out; a number not above the one before it or past the table is passed
// over. The slots past the new count keep what they held. Not an edit of its own.
void KeepTriangles(Model& model, std::span<const int> kept);

// Changes of every point 1…PointCount along one axis. The view's mirrors and the thumbnail's
// centring use them; neither is kept for undo.
enum class Axis { kX, kY, kZ };
// v := 99 − v on that axis; twice gives the model back.
void MirrorPoints(Model& model, Axis axis);
// v := v + delta on that axis.
void ShiftPoints(Model& model, Axis axis, int delta);

// Reverses an edit and returns the edit the reversal made, whose reversal gives the change
// again; nothing, and the model as it was, when the tables no longer allow it. Appended points
// are taken back by moving them out of the panes' range (100 lower on all three axes) and put
// back by moving them in again; counts reverse no further than the tables allow.
std::optional<Edit> Reverse(Model& model, const Edit& edit);

}  // namespace model
