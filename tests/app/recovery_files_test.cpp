// The recovery files the quit path keeps a model in: the rule every model keeps holds there too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/save_dialog.h"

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
  ASSERT_EQ(app::WriteRecoveryFiles(app::RecoveryBaseName(base), m, screen::Palette{}), 0);
  std::ifstream in(dir / "m.rec.gis", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("\x03\x01\x02\x03\x04\x05\x06\x07\x08\x09\x01\x03\x02\x01\x29", 15));
  EXPECT_TRUE(std::filesystem::exists(dir / "m.rec.rwx"));
  EXPECT_FALSE(std::filesystem::exists(dir / "m.gis"));
  app::RemoveRecoveryFiles(app::RecoveryBaseName(base));
  EXPECT_FALSE(std::filesystem::exists(dir / "m.rec.gis"));
  EXPECT_FALSE(std::filesystem::exists(dir / "m.rec.rwx"));
}

}  // namespace
