// The rule every model keeps: a triangle's corners are points of the model, in memory and in
// the files written.
#include "model/model_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/save_dialog.h"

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

namespace {

// The recovery files are written as the save writes: a triangle that names a missing point is
// left out of both, and the model file beside them is not touched.
TEST(ModelCheck, RecoveryFilesLeaveOutUnsoundTriangles) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "vek-recovery";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  model::Model m;
  m.PointCount = 3;
  m.PointTable[1] = {1, 2, 3};
  m.PointTable[2] = {4, 5, 6};
  m.PointTable[3] = {7, 8, 9};
  m.TriangleCount = 2;
  m.TriangleTable[1] = {1, 2, 4, 0, 0, 0, 40};
  m.TriangleTable[2] = {3, 2, 1, 0, 0, 0, 41};
  const std::string base = (dir / "m").string();
  ASSERT_EQ(model::WriteRecoveryFiles(model::RecoveryBaseName(base), m, screen::Palette{}), 0);
  std::ifstream in(dir / "m.rec.gis", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("\x03\x01\x02\x03\x04\x05\x06\x07\x08\x09\x01\x03\x02\x01\x29", 15));
  EXPECT_TRUE(std::filesystem::exists(dir / "m.rec.rwx"));
  EXPECT_FALSE(std::filesystem::exists(dir / "m.gis"));
  model::RemoveRecoveryFiles(model::RecoveryBaseName(base));
  EXPECT_FALSE(std::filesystem::exists(dir / "m.rec.gis"));
  EXPECT_FALSE(std::filesystem::exists(dir / "m.rec.rwx"));
}

}  // namespace
