// Every change to the model's tables: deleting a point with the renumbering of the corners or
// refusing a used one, deleting a triangle, appending, and each change reversed.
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
    EXPECT_FALSE(model::DeletePoint(m, 2));  // in use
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
    EXPECT_FALSE(model::DeletePoint(m, p)) << p;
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
      {"delete a point inside", [](model::Model& m) { return model::DeletePoint(m, 3); }},
      {"delete the last point", [](model::Model& m) { return model::DeletePoint(m, 5); }},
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
      {"delete a corner", [](model::Model& m) { return model::DeletePoint(m, 4); }},
      {"delete point 0", [](model::Model& m) { return model::DeletePoint(m, 0); }},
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

}  // namespace
