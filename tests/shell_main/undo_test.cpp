// The undo tool: take back, put back, and the bounds that keep the counts inside the tables.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "platform/platform.h"
#include "tests/support/headless_machine.h"

namespace {

// Drives app::UndoTool on a state whose model and undo record each test fills by hand. The record
// holds a point count and a triangle count: positive numbers are taken back, negative ones put
// back, and the tool leaves the opposite sign so that the next call reverses it. AddPoints fills
// the table from slot 1, since it raises the count before it writes.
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
  app::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 1);
  // A point taken back stays in its slot with 100 less in each coordinate: 11, 20, 30 becomes -89,
  // -80, -70. Putting it back needs only this slot and the count.
  EXPECT_EQ(s_.model.PointTable[2], (model::ModelPoint{-89, -80, -70}));
  EXPECT_EQ(s_.undo.LastAddedPoints, -1);
  EXPECT_EQ(s_.panel.ActiveTool, 0);
  app::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 2);
  EXPECT_EQ(s_.model.PointTable[2], (model::ModelPoint{11, 20, 30}));
  EXPECT_EQ(s_.undo.LastAddedPoints, 1);
}

TEST_F(Undo, BoxTakesEightPointsAndTwelveTriangles) {
  AddPoints(8);
  s_.model.TriangleCount = 12;
  for (int t = 1; t <= 12; ++t) s_.model.TriangleTable[static_cast<std::size_t>(t)] = {1, 2, 8};
  s_.undo = {8, 12};
  app::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 0);
  EXPECT_EQ(s_.model.TriangleCount, 0);
  EXPECT_EQ(s_.undo.LastAddedPoints, -8);
  EXPECT_EQ(s_.undo.LastAddedTriangles, -12);
  app::UndoTool(s_);
  EXPECT_EQ(s_.model.PointCount, 8);
  EXPECT_EQ(s_.model.TriangleCount, 12);
}

TEST_F(Undo, CountsNeverLeaveTheTables) {
  struct Case {
    int points, triangles, u, v;
    int points_after, triangles_after, u_after, v_after;
  };
  // The record afterwards holds what was really moved, not what was asked. In the fourth case only
  // 6 of 10 fit between 250 and 256, so it becomes 6; in the last, 256 - 5 = 251 points come in
  // and the 5 triangles go out.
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
    app::UndoTool(s_);
    EXPECT_EQ(s_.model.PointCount, c.points_after) << c.u;
    EXPECT_EQ(s_.model.TriangleCount, c.triangles_after) << c.v;
    EXPECT_EQ(s_.undo.LastAddedPoints, c.u_after) << c.u;
    EXPECT_EQ(s_.undo.LastAddedTriangles, c.v_after) << c.v;
  }
}

}  // namespace
