// Every change to the model's tables: deleting a point with the renumbering of the corners or
// refusing a used one, deleting a triangle, appending, point entry, the triangles kept, the
// changes of all points along an axis, and each change reversed.
#include "model/model_edit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/model_file.h"
#include "tests/support/model_tables.h"

namespace {

using testsupport::AddTriangle;
using testsupport::Corners;
using testsupport::CornersOf;
using testsupport::Points;

TEST(DeletePoint, RenumbersTheLaterPointsAndTheCornersAboveIt) {
  model::Model m = Points(6);
  AddTriangle(m, {4, 5, 1});  // p + 1, p + 2, 1 for p = 3
  AddTriangle(m, {6, 2, 4});
  EXPECT_TRUE(model::DeletePoint(m, 3));
  EXPECT_EQ(m.PointCount, 5);
  EXPECT_EQ(m.PointTable[3], (model::ModelPoint{4, 14, 24}));
  EXPECT_EQ(m.PointTable[5], (model::ModelPoint{6, 16, 26}));
  // The slot the last point left is unset, so the next point entered there is incomplete until
  // its second press, instead of taking over the old point's third coordinate.
  EXPECT_EQ(m.PointTable[6], (model::ModelPoint{-1, -1, -1}));
  EXPECT_EQ(m.PointTable[2], (model::ModelPoint{2, 12, 22}));
  EXPECT_EQ(CornersOf(m, 1), (Corners{3, 4, 1}));
  EXPECT_EQ(CornersOf(m, 2), (Corners{5, 2, 3}));
}

TEST(DeletePoint, TheLastPointMovesNothing) {
  model::Model m = Points(4);
  AddTriangle(m, {1, 2, 3});
  EXPECT_TRUE(model::DeletePoint(m, 4));
  EXPECT_EQ(m.PointCount, 3);
  EXPECT_EQ(m.PointTable[3], (model::ModelPoint{3, 13, 23}));
  EXPECT_EQ(m.PointTable[4], (model::ModelPoint{-1, -1, -1}));
  EXPECT_EQ(CornersOf(m, 1), (Corners{1, 2, 3}));
}

TEST(DeletePoint, APointUsedAsAnyCornerIsRefused) {
  for (const Corners& c : {Corners{2, 1, 3}, Corners{1, 2, 3}, Corners{1, 3, 2}}) {
    model::Model m = Points(3);
    AddTriangle(m, {1, 1, 3});
    AddTriangle(m, c);
    const model::Model before = m;
    EXPECT_TRUE(model::PointInUse(m, 2));
    EXPECT_EQ(model::DeletePoint(m, 2).outcome, model::PointDeletion::Outcome::kInUse);
    EXPECT_EQ(m.PointCount, 3);
    EXPECT_EQ(m.PointTable, before.PointTable);
    EXPECT_EQ(m.TriangleTable, before.TriangleTable);
  }
}

TEST(DeletePoint, TrianglesBeyondTheCountDoNotHoldAPoint) {
  model::Model m = Points(3);
  AddTriangle(m, {1, 2, 3});
  m.TriangleCount = 0;  // taken back by the undo tool
  EXPECT_FALSE(model::PointInUse(m, 2));
  EXPECT_TRUE(model::DeletePoint(m, 2));
  EXPECT_EQ(CornersOf(m, 1), (Corners{1, 2, 3}));  // slots past the count are not renumbered
}

TEST(DeletePoint, NoSuchPoint) {
  model::Model m = Points(3);
  for (int p : {0, -1, 4, 300}) {
    EXPECT_EQ(model::DeletePoint(m, p).outcome, model::PointDeletion::Outcome::kNoSuchPoint) << p;
  }
  EXPECT_EQ(m.PointCount, 3);
}

TEST(DeleteTriangle, MovesTheLaterRecordsDown) {
  model::Model m = Points(4);
  AddTriangle(m, {1, 2, 3}, 10);
  AddTriangle(m, {2, 3, 4}, 20);
  AddTriangle(m, {3, 4, 1}, 30);
  EXPECT_TRUE(model::DeleteTriangle(m, 1));
  EXPECT_EQ(m.TriangleCount, 2);
  EXPECT_EQ(m.TriangleTable[1].colour, 20);
  EXPECT_EQ(m.TriangleTable[2].colour, 30);
  EXPECT_EQ(m.TriangleTable[3].colour, 30);  // the old last slot keeps its copy
  EXPECT_TRUE(model::DeleteTriangle(m, 2));  // the last: nothing moves
  EXPECT_EQ(m.TriangleCount, 1);
  EXPECT_EQ(m.TriangleTable[1].colour, 20);
  for (int t : {0, 2, -1, 257}) EXPECT_FALSE(model::DeleteTriangle(m, t)) << t;
  EXPECT_EQ(m.TriangleCount, 1);
}

TEST(AppendTriangle, TheNewSlotGetsTheCornersAndTheColourRecord) {
  model::Model m = Points(3);
  AddTriangle(m, {1, 2, 3}, 40);
  model::ModelTriangle triangle{3, 1, 3, 63, 21, 0, 77};
  const model::Edit e = model::AppendTriangle(m, triangle);
  EXPECT_EQ(e.LastAddedTriangles, 1);
  EXPECT_EQ(e.LastAddedPoints, 0);
  ASSERT_EQ(m.TriangleCount, 2);
  const model::ModelTriangle& t = m.TriangleTable[2];
  EXPECT_EQ(CornersOf(m, 2), (Corners{3, 1, 3}));
  EXPECT_EQ(t.red, 63);
  EXPECT_EQ(t.green, 21);
  EXPECT_EQ(t.blue, 0);
  EXPECT_EQ(t.colour, 77);
  EXPECT_EQ(m.TriangleTable[1].colour, 40);

  model::Model full;
  full.TriangleCount = model::kTriangleSlots;
  const model::Model before = full;
  EXPECT_TRUE(model::AppendTriangle(full, triangle).ChangesNothing());
  EXPECT_EQ(full.TriangleTable, before.TriangleTable);
}

// Each edit, reversed, gives back the model file's bytes as they were; the reversal reversed
// gives the edit's bytes again, and so on.
TEST(ModelEdit, EveryChangeAndItsReversalGiveBackTheSameBytes) {
  struct Case {
    std::string name;
    std::function<std::optional<model::Edit>(model::Model&)> change;
  };
  const std::vector<Case> cases = {
      {"append a point",
       [](model::Model& m) {
         return model::AppendPoint(m, {7, 8, 9});
       }},
      {"append a triangle",
       [](model::Model& m) {
         return model::AppendTriangle(m, {1, 2, 5, 0, 0, 0, 44});
       }},
      {"a step of appends",
       [](model::Model& m) {
         model::Edit step = model::AppendPoint(m, {30, 31, 32});
         step += model::AppendPoint(m, {40, 41, 42});
         step += model::AppendTriangle(m, {6, 7, 1, 0, 0, 0, 45});
         step += model::AppendTriangle(m, {7, 6, 2, 0, 0, 0, 46});
         return step;
       }},
      {"delete a point inside", [](model::Model& m) { return model::DeletePoint(m, 3).Made(); }},
      {"delete the last point", [](model::Model& m) { return model::DeletePoint(m, 5).Made(); }},
      {"delete the first triangle", [](model::Model& m) { return model::DeleteTriangle(m, 1); }},
      {"delete the last triangle", [](model::Model& m) { return model::DeleteTriangle(m, 2); }},
      {"move a point",
       [](model::Model& m) {
         return model::MovePoint(m, 2, {90, 91, 92});
       }},
      {"put a point back inside",
       [](model::Model& m) {
         return model::PutBackPoint(m, 2, {60, 61, 62});
       }},
      {"put a point back after the last",
       [](model::Model& m) {
         return model::PutBackPoint(m, 6, {60, 61, 62});
       }},
      {"put a triangle back",
       [](model::Model& m) {
         return model::PutBackTriangle(m, 1, {5, 4, 2, 0, 0, 0, 47});
       }},
      {"a point entered in two presses",
       [](model::Model& m) {
         const model::Edit started = model::StartPoint(m, {40, 79, {}});
         model::CompletePoint(m, {50, {}, 69});
         return started;
       }},
      {"a point left half made",
       [](model::Model& m) {
         return model::StartPoint(m, {{}, 49, 30});
       }},
  };
  for (const Case& c : cases) {
    model::Model m = Points(5);
    AddTriangle(m, {1, 2, 4}, 41);
    AddTriangle(m, {4, 2, 1}, 42);
    const std::vector<std::uint8_t> before = model::ModelFileBytes(m);
    const std::optional<model::Edit> edit = c.change(m);
    ASSERT_TRUE(edit) << c.name;
    EXPECT_FALSE(edit->ChangesNothing()) << c.name;
    const std::vector<std::uint8_t> changed = model::ModelFileBytes(m);
    EXPECT_NE(changed, before) << c.name;
    std::optional<model::Edit> record = edit;
    for (int use = 1; use <= 4; ++use) {
      record = model::Reverse(m, *record);
      ASSERT_TRUE(record) << c.name << ", use " << use;
      EXPECT_EQ(model::ModelFileBytes(m), use % 2 == 1 ? before : changed)
          << c.name << ", use " << use;
    }
  }
}

// A change the tables do not allow is refused whole: no edit, and the model as it was.
TEST(ModelEdit, ARefusedChangeLeavesTheModelAsItWas) {
  struct Case {
    std::string name;
    std::function<std::optional<model::Edit>(model::Model&)> change;
  };
  const std::vector<Case> cases = {
      {"delete a corner", [](model::Model& m) { return model::DeletePoint(m, 4).Made(); }},
      {"delete point 0", [](model::Model& m) { return model::DeletePoint(m, 0).Made(); }},
      {"delete triangle 3 of 2", [](model::Model& m) { return model::DeleteTriangle(m, 3); }},
      {"move point 6 of 5",
       [](model::Model& m) {
         return model::MovePoint(m, 6, {1, 1, 1});
       }},
      {"put back past the end",
       [](model::Model& m) {
         return model::PutBackPoint(m, 7, {1, 1, 1});
       }},
      {"put back triangle 0", [](model::Model& m) { return model::PutBackTriangle(m, 0, {}); }},
  };
  for (const Case& c : cases) {
    model::Model m = Points(5);
    AddTriangle(m, {1, 2, 4}, 41);
    AddTriangle(m, {4, 2, 1}, 42);
    const model::Model before = m;
    EXPECT_FALSE(c.change(m)) << c.name;
    EXPECT_EQ(m.PointCount, before.PointCount) << c.name;
    EXPECT_EQ(m.PointTable, before.PointTable) << c.name;
    EXPECT_EQ(m.TriangleCount, before.TriangleCount) << c.name;
    EXPECT_EQ(m.TriangleTable, before.TriangleTable) << c.name;
  }
}

// The changes undo does not take back, each with the change that gives the model back: the
// model file's bytes are the same again.
TEST(ModelEdit, EveryPlainChangeAndItsInverseGiveBackTheSameBytes) {
  struct Case {
    std::string name;
    std::function<void(model::Model&)> change, inverse;
    model::ModelPoint point2;  // (2, 12, 22) before
    int points;                // 5 before
  };
  const std::vector<Case> cases = {
      {"mirror x",
       [](model::Model& m) { model::MirrorPoints(m, model::Axis::kX); },
       [](model::Model& m) { model::MirrorPoints(m, model::Axis::kX); },
       {97, 12, 22},
       5},
      {"mirror y",
       [](model::Model& m) { model::MirrorPoints(m, model::Axis::kY); },
       [](model::Model& m) { model::MirrorPoints(m, model::Axis::kY); },
       {2, 87, 22},
       5},
      {"mirror z",
       [](model::Model& m) { model::MirrorPoints(m, model::Axis::kZ); },
       [](model::Model& m) { model::MirrorPoints(m, model::Axis::kZ); },
       {2, 12, 77},
       5},
      {"shift y",
       [](model::Model& m) { model::ShiftPoints(m, model::Axis::kY, 7); },
       [](model::Model& m) { model::ShiftPoints(m, model::Axis::kY, -7); },
       {2, 19, 22},
       5},
      {"shift z down",
       [](model::Model& m) { model::ShiftPoints(m, model::Axis::kZ, -30); },
       [](model::Model& m) { model::ShiftPoints(m, model::Axis::kZ, 30); },
       {2, 12, -8},
       5},
      {"drop the last point",
       [](model::Model& m) { model::DropLastPoint(m); },
       [](model::Model& m) { model::SetPointCount(m, 5); },
       {2, 12, 22},
       4},
      {"lower the count",
       [](model::Model& m) { model::SetPointCount(m, 1); },
       [](model::Model& m) { model::SetPointCount(m, 5); },
       {2, 12, 22},
       1},
      {"take in two slots entered past the count",
       [](model::Model& m) {
         model::AppendPoint(m, {60, 61, 62});
         model::AppendPoint(m, {70, 71, 72});
         model::SetPointCount(m, 5);  // the slots keep the points
         model::SetPointCount(m, 7);
       },
       [](model::Model& m) { model::SetPointCount(m, 5); },
       {2, 12, 22},
       7},
  };
  for (const Case& c : cases) {
    model::Model m = Points(5);
    AddTriangle(m, {1, 2, 4}, 41);
    const std::vector<std::uint8_t> before = model::ModelFileBytes(m);
    c.change(m);
    EXPECT_EQ(m.PointCount, c.points) << c.name;
    EXPECT_EQ(m.PointTable[2], c.point2) << c.name;
    EXPECT_NE(model::ModelFileBytes(m), before) << c.name;
    c.inverse(m);
    EXPECT_EQ(model::ModelFileBytes(m), before) << c.name;
  }
}

TEST(Mirror, TwiceGivesTheModelBackAndAllThreeGoThroughTheCentre) {
  model::Model m = Points(3);
  m.PointTable[2] = {0, 99, -1};
  m.PointTable[4] = {7, 7, 7};  // beyond the count
  const model::Model before = m;
  model::MirrorPoints(m, model::Axis::kX);
  EXPECT_EQ(m.PointTable[2], (model::ModelPoint{99, 99, -1}));
  model::MirrorPoints(m, model::Axis::kX);
  EXPECT_EQ(m.PointTable, before.PointTable);

  model::MirrorPoints(m, model::Axis::kX);
  model::MirrorPoints(m, model::Axis::kY);
  model::MirrorPoints(m, model::Axis::kZ);
  for (int i = 1; i <= 3; ++i) {
    const model::ModelPoint& a = before.PointTable[static_cast<std::size_t>(i)];
    const model::ModelPoint& b = m.PointTable[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.x + b.x, 99);  // (a + b) / 2 = 49.5 on every axis
    EXPECT_EQ(a.y + b.y, 99);
    EXPECT_EQ(a.z + b.z, 99);
  }
  EXPECT_EQ(m.PointTable[2].z, 100);  // an unset coordinate becomes 100
  EXPECT_EQ(m.PointTable[4], (model::ModelPoint{7, 7, 7}));
}

// The first press of point entry: the given coordinates, and for the one not given the slot's
// CollectMarker kept or anything else unset; the slot after the last point marked or cleared
// before it.
TEST(PointEntry, StartKeepsOnlyTheMarkerWhereNoCoordinateIsGiven) {
  struct Case {
    std::string name;
    std::function<void(model::Model&)> prepare;
    model::ModelPoint after;
  };
  const std::vector<Case> cases = {
      {"a fresh slot", [](model::Model&) {}, {40, 79, -1}},
      {"a slot marked", [](model::Model& m) { model::MarkEntrySlot(m); }, {40, 79, -9}},
      {"a slot undo left, shifted from 104",
       [](model::Model& m) {
         m.PointTable[3] = {7, 7, 4};
       },
       {40, 79, -1}},
      {"a slot cleared",
       [](model::Model& m) {
         m.PointTable[3] = {model::CollectMarker, 7, model::CollectMarker};
         model::ClearEntrySlot(m);
       },
       {40, 79, -1}},
  };
  for (const Case& c : cases) {
    model::Model m = Points(2);
    c.prepare(m);
    EXPECT_EQ(m.PointCount, 2) << c.name;  // marking and clearing leave the count
    const model::Edit e = model::StartPoint(m, {40, 79, {}});
    EXPECT_EQ(e.LastAddedPoints, 1) << c.name;
    EXPECT_EQ(m.PointCount, 3) << c.name;
    EXPECT_EQ(m.PointTable[3], c.after) << c.name;
    EXPECT_EQ(m.PointTable[2], (model::ModelPoint{2, 12, 22})) << c.name;
  }
}

// The second press averages a set coordinate with the given one, a half going up, and sets an
// unset one; a three-press tool's point is read and dropped again, its slot keeping it.
TEST(PointEntry, CompleteAveragesAndADroppedPointKeepsItsSlot) {
  model::Model m = Points(1);
  m.PointTable[1] = {41, 5, -1};
  model::CompletePoint(m, {40, {}, 69});  // 40.5 → 41; z was unset
  EXPECT_EQ(m.PointTable[1], (model::ModelPoint{41, 5, 69}));
  model::CompletePoint(m, {{}, 8, 70});  // 6.5 → 7, 69.5 → 70
  EXPECT_EQ(m.PointTable[1], (model::ModelPoint{41, 7, 70}));

  model::MarkEntrySlot(m);
  model::StartPoint(m, {{}, 30, 31});
  EXPECT_EQ(model::DropLastPoint(m), (model::ModelPoint{-9, 30, 31}));
  EXPECT_EQ(m.PointCount, 1);
  EXPECT_EQ(m.PointTable[2], (model::ModelPoint{-9, 30, 31}));
  model::DropLastPoint(m);
  EXPECT_EQ(m.PointCount, 0);
  EXPECT_EQ(model::DropLastPoint(m), std::nullopt);  // no last point
  EXPECT_EQ(m.PointCount, 0);
}

// At the table's ends point entry and the counts' calls write nothing.
TEST(PointEntry, NothingIsWrittenPastTheTable) {
  model::Model full = Points(3);
  full.PointCount = model::kPointSlots - 1;  // 256: slot 256 is the last
  full.PointTable[256] = {5, 6, 7};
  const model::Model before = full;
  EXPECT_FALSE(model::HasFreeSlot(full));
  EXPECT_TRUE(model::StartPoint(full, {1, 2, {}}).ChangesNothing());
  model::MarkEntrySlot(full);
  model::ClearEntrySlot(full);
  model::SetPointCount(full, model::kPointSlots);
  model::SetPointCount(full, -1);
  EXPECT_EQ(full, before);
  model::CompletePoint(full, {1, 2, {}});  // slot 256 is in the table
  EXPECT_EQ(full.PointTable[256], (model::ModelPoint{3, 4, 7}));

  model::Model damaged = Points(2);
  damaged.PointCount = -1;
  EXPECT_FALSE(model::HasFreeSlot(damaged));
  const model::Model damaged_before = damaged;
  model::CompletePoint(damaged, {1, 2, 3});
  EXPECT_EQ(model::DropLastPoint(damaged), std::nullopt);
  EXPECT_EQ(damaged, damaged_before);
}

TEST(DropTrianglesPast, LowersTheCountOnly) {
  model::Model m = Points(3);
  for (int n = 0; n < 3; ++n) AddTriangle(m, {1, 2, 3}, static_cast<std::uint8_t>(40 + n));
  model::DropTrianglesPast(m, 5);
  EXPECT_EQ(m.TriangleCount, 3);
  model::DropTrianglesPast(m, 1);
  EXPECT_EQ(m.TriangleCount, 1);
  EXPECT_EQ(m.TriangleTable[3].colour, 42);  // the slots keep the records
}

TEST(KeepTriangles, TheListedMoveDownInOrderAndNumbersOutOfTurnArePassedOver) {
  model::Model m = Points(3);
  for (int n = 0; n < 5; ++n) AddTriangle(m, {1, 2, 3}, static_cast<std::uint8_t>(40 + n));
  // 2 after 4 is not rising, 0 and 6 lie outside 1…5.
  const std::vector<int> kept{0, 2, 4, 2, 5, 6};
  model::KeepTriangles(m, kept);
  ASSERT_EQ(m.TriangleCount, 3);
  EXPECT_EQ(m.TriangleTable[1].colour, 41);
  EXPECT_EQ(m.TriangleTable[2].colour, 43);
  EXPECT_EQ(m.TriangleTable[3].colour, 44);
  EXPECT_EQ(m.TriangleTable[4].colour, 43);  // the slots past the count keep what they held
  model::KeepTriangles(m, {});
  EXPECT_EQ(m.TriangleCount, 0);
}

}  // namespace
