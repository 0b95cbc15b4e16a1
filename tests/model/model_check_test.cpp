// The rule every model keeps: a triangle's corners are points of the model, in memory and in
// the files written.
#include "model/model_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ModelCheck, TrianglesNamingMissingPointsAreLeftOutInOrder) {
  model::Model m;
  m.PointCount = 3;
  m.TriangleCount = 5;
  m.TriangleTable[1] = {1, 2, 3, 0, 0, 0, 41};
  m.TriangleTable[2] = {1, 4, 3, 0, 0, 0, 42};  // point 4: none
  m.TriangleTable[3] = {0, 1, 2, 0, 0, 0, 43};  // point 0 is never a point
  m.TriangleTable[4] = {3, 3, 3, 0, 0, 0, 44};
  m.TriangleTable[5] = {2, 1, 255, 0, 0, 0, 45};
  EXPECT_FALSE(model::ModelSound(m));
  EXPECT_TRUE(model::TriangleSound(m, 1));
  EXPECT_FALSE(model::TriangleSound(m, 2));
  const std::vector<model::DroppedTriangle> dropped = model::DropUnsoundTriangles(m);
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_EQ(dropped[0].number, 2);
  EXPECT_EQ(dropped[0].corner, 4);
  EXPECT_EQ(dropped[1].number, 3);
  EXPECT_EQ(dropped[1].corner, 0);
  EXPECT_EQ(dropped[2].number, 5);
  EXPECT_EQ(dropped[2].corner, 255);
  ASSERT_EQ(m.TriangleCount, 2);
  EXPECT_EQ(m.TriangleTable[1].colour, 41);
  EXPECT_EQ(m.TriangleTable[2].colour, 44);
  EXPECT_TRUE(model::ModelSound(m));
  EXPECT_EQ(model::DroppedTriangleLine(dropped[0], 3),
            "Triangle 2 names point 4, but the model has only 3 points: it is left out.");
}

}  // namespace
