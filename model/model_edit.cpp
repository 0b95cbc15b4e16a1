// The tables are fixed arrays with counts that a damaged file or a long session may push to
// their ends, so every edit checks its counts and numbers before it writes a slot.
#include "model/model_edit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace model {
namespace {

bool IsCorner(const ModelTriangle& t, int p) {
  return t.corner1 == p || t.corner2 == p || t.corner3 == p;
}

Edit PointChange(Edit::Change change, int number, const ModelPoint& point) {
  Edit e;
  e.change = change;
  e.number = number;
  e.point = point;
  return e;
}

Edit TriangleChange(Edit::Change change, int number, const ModelTriangle& triangle) {
  Edit e;
  e.change = change;
  e.number = number;
  e.triangle = triangle;
  return e;
}

// Moves points first…last by delta on all three axes: how appended points are taken out of
// the panes' range and put back.
void ShiftAppended(Model& m, int first, int last, int delta) {
  for (int i = first; i <= last; ++i) {
    ModelPoint& pt = m.PointTable[static_cast<std::size_t>(i)];
    pt.x = static_cast<std::int16_t>(pt.x + delta);
    pt.y = static_cast<std::int16_t>(pt.y + delta);
    pt.z = static_cast<std::int16_t>(pt.z + delta);
  }
}

// Takes back or puts back no more than the tables allow: the counts stay within 0…256, and the
// edit returned says exactly what this did, so that reversing it gives the change again.
Edit ReverseCounts(Model& m, const Edit& edit) {
  const int u =
      std::clamp<int>(edit.LastAddedPoints, m.PointCount - (kPointSlots - 1), m.PointCount);
  const int v =
      std::clamp<int>(edit.LastAddedTriangles, m.TriangleCount - kTriangleSlots, m.TriangleCount);
  if (u >= 1) {
    m.PointCount = static_cast<std::int16_t>(m.PointCount - u);
    ShiftAppended(m, m.PointCount + 1, m.PointCount + u, -100);
  } else if (u <= -1) {
    ShiftAppended(m, m.PointCount + 1, m.PointCount - u, 100);
    m.PointCount = static_cast<std::int16_t>(m.PointCount - u);
  }
  m.TriangleCount = static_cast<std::int16_t>(m.TriangleCount - v);
  return Appended(-u, -v);
}

ModelPoint& LastSlot(Model& m) {
  return m.PointTable[static_cast<std::size_t>(m.PointCount)];
}

// A coordinate a press gives to a point already started: an unset one takes it, a set one is
// averaged with it, a half going up.
std::int16_t Merge(std::int16_t old, std::int16_t value) {
  if (old < 0) return value;
  return static_cast<std::int16_t>(std::floor((old + value) / 2.0 + 0.5));
}

std::int16_t& Along(ModelPoint& p, Axis axis) {
  switch (axis) {
    case Axis::kX:
      return p.x;
    case Axis::kY:
      return p.y;
    case Axis::kZ:
      break;
  }
  return p.z;
}

// Applies change to every point 1…PointCount along one axis; the count is held to the table.
template <typename Change>
void EachPointAlong(Model& m, Axis axis, Change change) {
  const int count = std::clamp<int>(m.PointCount, 0, kPointSlots - 1);
  for (int i = 1; i <= count; ++i) {
    std::int16_t& v = Along(m.PointTable[static_cast<std::size_t>(i)], axis);
    v = static_cast<std::int16_t>(change(v));
  }
}

}  // namespace

Edit Appended(int points, int triangles) {
  return Edit{static_cast<std::int16_t>(points), static_cast<std::int16_t>(triangles)};
}

bool Edit::ChangesPoints() const {
  switch (change) {
    case Change::kCounts:
      return LastAddedPoints != 0;
    case Change::kPointDeleted:
    case Change::kPointPutBack:
    case Change::kPointMoved:
      return true;
    case Change::kTriangleDeleted:
    case Change::kTrianglePutBack:
      return false;
  }
  return false;
}

Edit& operator+=(Edit& step, const Edit& append) {
  step.LastAddedPoints = static_cast<std::int16_t>(step.LastAddedPoints + append.LastAddedPoints);
  step.LastAddedTriangles =
      static_cast<std::int16_t>(step.LastAddedTriangles + append.LastAddedTriangles);
  return step;
}

bool HasRoomFor(const Model& model, int points, int triangles) {
  return model.PointCount + points <= kMaxPoints &&
         model.TriangleCount + triangles <= kMaxTriangles;
}

bool HasFreeSlot(const Model& model) {
  return model.PointCount >= 0 && model.PointCount < kPointSlots - 1;
}

Edit AppendPoint(Model& model, const ModelPoint& point) {
  if (!HasFreeSlot(model)) return Edit{};
  ++model.PointCount;
  model.PointTable[static_cast<std::size_t>(model.PointCount)] = point;
  return Appended(1, 0);
}

Edit AppendTriangle(Model& model, const ModelTriangle& triangle) {
  if (model.TriangleCount < 0 || model.TriangleCount >= kTriangleSlots) return Edit{};
  ++model.TriangleCount;
  model.TriangleTable[static_cast<std::size_t>(model.TriangleCount)] = triangle;
  return Appended(0, 1);
}

bool PointInUse(const Model& model, int p) {
  const int triangles = TriangleLimit(model);
  for (int t = 1; t <= triangles; ++t) {
    if (IsCorner(model.TriangleTable[static_cast<std::size_t>(t)], p)) return true;
  }
  return false;
}

std::optional<Edit> PointDeletion::Made() const {
  if (outcome != Outcome::kDeleted) return std::nullopt;
  return edit;
}

PointDeletion DeletePoint(Model& model, int p) {
  if (p < 1 || p > model.PointCount || model.PointCount >= kPointSlots) return {};
  if (PointInUse(model, p)) return {PointDeletion::Outcome::kInUse};
  const PointDeletion deletion{
      PointDeletion::Outcome::kDeleted,
      PointChange(Edit::Change::kPointDeleted, p, model.PointTable[static_cast<std::size_t>(p)])};
  const int triangles = TriangleLimit(model);
  --model.PointCount;
  for (int k = p; k <= model.PointCount; ++k) {
    model.PointTable[static_cast<std::size_t>(k)] =
        model.PointTable[static_cast<std::size_t>(k + 1)];
  }
  // The slot the last point left is the next one a point is entered into, and point entry keeps
  // the coordinate a pane does not give: a stale copy of that point would make the new point
  // complete at once, with the old point's third coordinate. The slot is unset instead.
  model.PointTable[static_cast<std::size_t>(model.PointCount + 1)] = ModelPoint{};
  for (int t = 1; t <= triangles; ++t) {
    ModelTriangle& tri = model.TriangleTable[static_cast<std::size_t>(t)];
    for (std::uint16_t* c : {&tri.corner1, &tri.corner2, &tri.corner3}) {
      if (*c > p) --*c;
    }
  }
  return deletion;
}

std::optional<Edit> DeleteTriangle(Model& model, int t) {
  if (t < 1 || t > model.TriangleCount || model.TriangleCount > kTriangleSlots) {
    return std::nullopt;
  }
  const Edit edit = TriangleChange(Edit::Change::kTriangleDeleted, t,
                                   model.TriangleTable[static_cast<std::size_t>(t)]);
  for (int i = t; i <= model.TriangleCount - 1; ++i) {
    model.TriangleTable[static_cast<std::size_t>(i)] =
        model.TriangleTable[static_cast<std::size_t>(i + 1)];
  }
  --model.TriangleCount;
  return edit;
}

std::optional<Edit> PutBackPoint(Model& model, int p, const ModelPoint& point) {
  if (model.PointCount < 0 || model.PointCount >= kPointSlots - 1 || p < 1 ||
      p > model.PointCount + 1) {
    return std::nullopt;
  }
  for (int k = model.PointCount; k >= p; --k) {
    model.PointTable[static_cast<std::size_t>(k + 1)] =
        model.PointTable[static_cast<std::size_t>(k)];
  }
  model.PointTable[static_cast<std::size_t>(p)] = point;
  ++model.PointCount;
  const int triangles = TriangleLimit(model);
  for (int t = 1; t <= triangles; ++t) {
    ModelTriangle& tri = model.TriangleTable[static_cast<std::size_t>(t)];
    for (std::uint16_t* c : {&tri.corner1, &tri.corner2, &tri.corner3}) {
      if (*c >= p) ++*c;
    }
  }
  return PointChange(Edit::Change::kPointPutBack, p, point);
}

std::optional<Edit> PutBackTriangle(Model& model, int t, const ModelTriangle& triangle) {
  if (model.TriangleCount < 0 || model.TriangleCount >= kTriangleSlots || t < 1 ||
      t > model.TriangleCount + 1) {
    return std::nullopt;
  }
  for (int k = model.TriangleCount; k >= t; --k) {
    model.TriangleTable[static_cast<std::size_t>(k + 1)] =
        model.TriangleTable[static_cast<std::size_t>(k)];
  }
  model.TriangleTable[static_cast<std::size_t>(t)] = triangle;
  ++model.TriangleCount;
  return TriangleChange(Edit::Change::kTrianglePutBack, t, triangle);
}

std::optional<Edit> MovePoint(Model& model, int p, const ModelPoint& to) {
  if (p < 1 || p > model.PointCount || p >= kPointSlots) return std::nullopt;
  ModelPoint& slot = model.PointTable[static_cast<std::size_t>(p)];
  const Edit edit = PointChange(Edit::Change::kPointMoved, p, slot);
  slot = to;
  return edit;
}

void MarkEntrySlot(Model& model) {
  if (!HasFreeSlot(model)) return;
  model.PointTable[static_cast<std::size_t>(model.PointCount + 1)] = {CollectMarker, CollectMarker,
                                                                      CollectMarker};
}

void ClearEntrySlot(Model& model) {
  if (!HasFreeSlot(model)) return;
  model.PointTable[static_cast<std::size_t>(model.PointCount + 1)] = ModelPoint{};
}

Edit StartPoint(Model& model, const GivenCoordinates& given) {
  if (!HasFreeSlot(model)) return Edit{};
  ++model.PointCount;
  ModelPoint& p = LastSlot(model);
  // A reused slot may still hold a value where no coordinate is given (a point taken back by
  // undo, shifted by −100 from a strip's 104, keeps 4), which would complete the point with a
  // coordinate no press gave: it is cleared to unset. Only a three-press tool's marker stays,
  // as the figure is told by it.
  const auto kept = [](std::int16_t v) { return v == CollectMarker ? v : UnsetCoordinate; };
  p.x = given.x.value_or(kept(p.x));
  p.y = given.y.value_or(kept(p.y));
  p.z = given.z.value_or(kept(p.z));
  return Appended(1, 0);
}

void CompletePoint(Model& model, const GivenCoordinates& given) {
  if (model.PointCount < 0 || model.PointCount >= kPointSlots) return;
  ModelPoint& p = LastSlot(model);
  if (given.x) p.x = Merge(p.x, *given.x);
  if (given.y) p.y = Merge(p.y, *given.y);
  if (given.z) p.z = Merge(p.z, *given.z);
}

std::optional<ModelPoint> DropLastPoint(Model& model) {
  if (model.PointCount < 1 || model.PointCount >= kPointSlots) return std::nullopt;
  const ModelPoint last = LastSlot(model);
  --model.PointCount;
  return last;
}

void SetPointCount(Model& model, int count) {
  if (count < 0 || count > kPointSlots - 1) return;
  model.PointCount = static_cast<std::int16_t>(count);
}

void DropTrianglesPast(Model& model, int count) {
  if (model.TriangleCount > count) model.TriangleCount = static_cast<std::int16_t>(count);
}

void KeepTriangles(Model& model, std::span<const int> kept) {
  const int triangles = TriangleLimit(model);
  int count = 0;
  for (const int t : kept) {
    // Numbers rising within the table: each record moves down, never up, so none is lost.
    if (t <= count || t > triangles) continue;
    model.TriangleTable[static_cast<std::size_t>(++count)] =
        model.TriangleTable[static_cast<std::size_t>(t)];
  }
  model.TriangleCount = static_cast<std::int16_t>(count);
}

void MirrorPoints(Model& model, Axis axis) {
  EachPointAlong(model, axis, [](int v) { return 99 - v; });
}

void ShiftPoints(Model& model, Axis axis, int delta) {
  EachPointAlong(model, axis, [delta](int v) { return v + delta; });
}

std::optional<Edit> Reverse(Model& model, const Edit& edit) {
  switch (edit.change) {
    case Edit::Change::kCounts:
      return ReverseCounts(model, edit);
    case Edit::Change::kPointDeleted:
      return PutBackPoint(model, edit.number, edit.point);
    case Edit::Change::kPointPutBack:
      return DeletePoint(model, edit.number).Made();
    case Edit::Change::kTriangleDeleted:
      return PutBackTriangle(model, edit.number, edit.triangle);
    case Edit::Change::kTrianglePutBack:
      return DeleteTriangle(model, edit.number);
    case Edit::Change::kPointMoved:
      return MovePoint(model, edit.number, edit.point);
  }
  return std::nullopt;
}

}  // namespace model
