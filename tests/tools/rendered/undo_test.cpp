// The undo tool: take back, put back, and the bounds that keep the counts inside the tables.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/headless_machine.h"
#include "tools/rendered/undo_tool.h"

namespace {

class Undo : public testsupport::OnHeadlessMachine {
 protected:
  void AddPoints(int n) {
    for (int i = 0; i < n; ++i) {
      ++s_.model.PointCount;
      s_.model.PointTable[static_cast<std::size_t>(s_.model.PointCount)] = {
          static_cast<std::int16_t>(10 + i), 20, 30};
    }
  }
  shell::VekState s_;
};

TEST_F(Undo, OnePointTakenBackAndPutBack) {
  AddPoints(2);
  s_.undo = {1, 0};
  s_.panel.ActiveTool = 3;
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 1);
  EXPECT_EQ(s_.model.PointTable[2], (model::ModelPoint{-89, -80, -70}));
  EXPECT_EQ(s_.undo.LastAddedPoints, -1);
  EXPECT_EQ(s_.panel.ActiveTool, 0);
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 2);
  EXPECT_EQ(s_.model.PointTable[2], (model::ModelPoint{11, 20, 30}));
  EXPECT_EQ(s_.undo.LastAddedPoints, 1);
}

TEST_F(Undo, BoxTakesEightPointsAndTwelveTriangles) {
  AddPoints(8);
  s_.model.TriangleCount = 12;
  for (int t = 1; t <= 12; ++t) s_.model.TriangleTable[static_cast<std::size_t>(t)] = {1, 2, 8};
  s_.undo = {8, 12};
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 0);
  EXPECT_EQ(s_.model.TriangleCount, 0);
  EXPECT_EQ(s_.undo.LastAddedPoints, -8);
  EXPECT_EQ(s_.undo.LastAddedTriangles, -12);
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 8);
  EXPECT_EQ(s_.model.TriangleCount, 12);
}

TEST_F(Undo, CountsNeverLeaveTheTables) {
  struct Case {
    int points, triangles, u, v;
    int points_after, triangles_after, u_after, v_after;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 0, 0, 0},              // point tool chosen on an empty model
      {3, 0, 0, 1, 3, 0, 0, 0},              // add-triangle tool that added nothing
      {2, 5, 8, 12, 0, 0, -2, -5},           // more than there is: take back what there is
      {250, 250, -10, -10, 256, 256, 6, 6},  // put back no further than slot 256
      {5, 5, -32768, 32767, 256, 0, 251, -5},
  };
  for (const Case& c : cases) {
    s_.model = model::Model{};
    AddPoints(c.points);
    s_.model.TriangleCount = static_cast<std::int16_t>(c.triangles);
    s_.undo = {static_cast<std::int16_t>(c.u), static_cast<std::int16_t>(c.v)};
    rendered::UndoTool(s_);
    EXPECT_EQ(s_.model.PointCount, c.points_after) << c.u;
    EXPECT_EQ(s_.model.TriangleCount, c.triangles_after) << c.v;
    EXPECT_EQ(s_.undo.LastAddedPoints, c.u_after) << c.u;
    EXPECT_EQ(s_.undo.LastAddedTriangles, c.v_after) << c.v;
  }
}

model::Edit Record(model::Edit::Change change, int number) {
  model::Edit r;
  r.change = change;
  r.number = number;
  return r;
}

using Change = model::Edit::Change;

// After the delete-point tool took point 2 (in no triangle) out of four: the point comes back at
// its place with the corners after it raised again, and the next use deletes it again.
TEST_F(Undo, ADeletedPointComesBackAtItsPlace) {
  AddPoints(3);  // (10, 20, 30), (11, 20, 30), (12, 20, 30): points 1, 3, 4 of before
  s_.model.TriangleCount = 1;
  s_.model.TriangleTable[1] = {1, 2, 3};
  s_.undo = Record(Change::kPointDeleted, 2);
  s_.undo.point = {50, 51, 52};
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 4);
  EXPECT_EQ(s_.model.PointTable[2], (model::ModelPoint{50, 51, 52}));
  EXPECT_EQ(s_.model.PointTable[3], (model::ModelPoint{11, 20, 30}));
  EXPECT_EQ(s_.model.TriangleTable[1], (model::ModelTriangle{1, 3, 4}));
  EXPECT_EQ(s_.undo.change, Change::kPointPutBack);
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 3);
  EXPECT_EQ(s_.model.PointTable[2], (model::ModelPoint{11, 20, 30}));
  EXPECT_EQ(s_.model.TriangleTable[1], (model::ModelTriangle{1, 2, 3}));
  EXPECT_EQ(s_.undo.change, Change::kPointDeleted);
  EXPECT_EQ(s_.undo.point, (model::ModelPoint{50, 51, 52}));
}

TEST_F(Undo, ADeletedTriangleComesBackAtItsPlace) {
  AddPoints(3);
  s_.model.TriangleCount = 2;
  s_.model.TriangleTable[1] = {1, 2, 3, 0, 0, 0, 40};
  s_.model.TriangleTable[2] = {3, 2, 1, 0, 0, 0, 42};
  s_.undo = Record(Change::kTriangleDeleted, 2);
  s_.undo.triangle = {2, 3, 1, 0, 0, 0, 41};
  rendered::UndoTool(s_);
  ASSERT_EQ(s_.model.TriangleCount, 3);
  EXPECT_EQ(s_.model.TriangleTable[2].colour, 41);
  EXPECT_EQ(s_.model.TriangleTable[3].colour, 42);
  rendered::UndoTool(s_);
  ASSERT_EQ(s_.model.TriangleCount, 2);
  EXPECT_EQ(s_.model.TriangleTable[2].colour, 42);
  EXPECT_EQ(s_.undo.triangle.colour, 41);
}

TEST_F(Undo, AMovedPointGoesBackAndForth) {
  AddPoints(2);
  s_.undo = Record(Change::kPointMoved, 1);
  s_.undo.point = {70, 71, 72};  // where it was
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointTable[1], (model::ModelPoint{70, 71, 72}));
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointTable[1], (model::ModelPoint{10, 20, 30}));
}

// A record that would take back a point a triangle uses is refused: nothing changes.
TEST_F(Undo, NeverLeavesATriangleWithoutItsPoints) {
  AddPoints(3);
  s_.model.TriangleCount = 1;
  s_.model.TriangleTable[1] = {1, 2, 3};
  s_.undo = {1, 0};
  const model::Model before = s_.model;
  rendered::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 3);
  EXPECT_EQ(s_.model.PointTable, before.PointTable);
  EXPECT_EQ(s_.undo.LastAddedPoints, 1);
  EXPECT_EQ(s_.panel.ActiveTool, 0);
}

}  // namespace
