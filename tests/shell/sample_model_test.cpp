// The sample model that "DEMO" opens, as committed: a model file whose counts, points, corners
// and colours are in range and whose surfaces are closed; a view list without pictures; files
// that its generator writes again byte for byte; and the copies beside the programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Checks the sample files as raw bytes, without the project's own model reader. ReadBytes loads a
// whole file and gives an empty vector when it cannot be opened. The first two tests walk the
// model's layout: a point count n, n times three coordinate bytes, a triangle count m, then m
// times three corners and a colour. The others compare whole files, with a fixed byte list, with a
// fresh run of the generator, or with the copies in the programs' folder.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

const fs::path kAssets = VEK_ASSETS_DIR;

TEST(SampleModel, CountsPointsCornersAndColoursAreInRange) {
  const Bytes b = ReadBytes(kAssets / "sample" / "vek.gis");
  ASSERT_GE(b.size(), 2u);
  const std::size_t n = b[0];
  ASSERT_GT(b.size(), 1 + 3 * n);
  // The triangle count follows the points, so n = 3 puts it at byte 10. The assertion above keeps
  // this read inside the file.
  const std::size_t m = b[1 + 3 * n];
  EXPECT_EQ(b.size(), 2 + 3 * n + 4 * m);
  EXPECT_GE(n, 3u);
  EXPECT_LE(n, 255u);
  EXPECT_GE(m, 60u);
  EXPECT_LE(m, 200u);
  // The exact size check above lets the test run on after a failure; this one stops it before the
  // loops could read past the end.
  ASSERT_GE(b.size(), 2 + 3 * n + 4 * m);
  for (std::size_t i = 0; i < 3 * n; ++i) EXPECT_LE(b[1 + i], 99) << "point byte " << i;
  std::set<std::uint8_t> colours;
  for (std::size_t j = 0; j < m; ++j) {
    const std::uint8_t* t = &b[2 + 3 * n + 4 * j];
    for (int k = 0; k < 3; ++k) {
      // Corners are point numbers counted from 1, so 0 is out of range and n is the last valid
      // one.
      EXPECT_GE(t[k], 1) << "triangle " << j + 1;
      EXPECT_LE(t[k], n) << "triangle " << j + 1;
    }
    EXPECT_TRUE(t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) << "triangle " << j + 1;
    EXPECT_NE(t[3], 0) << "triangle " << j + 1 << " in black";
    colours.insert(t[3]);
  }
  EXPECT_GE(colours.size(), 4u);
}

TEST(SampleModel, EverySurfaceIsClosedAndEveryPointIsUsed) {
  // Closed: each edge belongs to exactly two triangles.
  const Bytes b = ReadBytes(kAssets / "sample" / "vek.gis");
  ASSERT_GE(b.size(), 2u);
  const std::size_t n = b[0];
  const std::size_t m = b[1 + 3 * n];
  ASSERT_EQ(b.size(), 2 + 3 * n + 4 * m);
  std::map<std::pair<int, int>, int> edges;
  std::set<int> used;
  for (std::size_t j = 0; j < m; ++j) {
    const std::uint8_t* t = &b[2 + 3 * n + 4 * j];
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], c = t[(k + 1) % 3];
      // The smaller corner goes first, so both directions of an edge share one key: triangles 1 2
      // 3 and 3 2 4 both count towards 2-3.
      ++edges[{std::min(a, c), std::max(a, c)}];
      used.insert(a);
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 2) << "edge " << edge.first << "-" << edge.second;
  }
  EXPECT_EQ(used.size(), n);
}

TEST(SampleModel, HasAViewListOfFourEmptyLines) {
  EXPECT_EQ(ReadBytes(kAssets / "sample" / "vek.img"), Bytes({13, 10, 13, 10, 13, 10, 13, 10}));
}

TEST(SampleModel, TheGeneratorWritesTheCommittedFilesAgain) {
  const fs::path dir = testsupport::FreshFolder();
  const testsupport::RunResult run = testsupport::RunProgram(SAMPLE_GENERATOR, dir, {});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* name : {"vek.gis", "vek.img"}) {
    EXPECT_EQ(ReadBytes(dir / name), ReadBytes(kAssets / "sample" / name)) << name;
  }
}

TEST(DataFiles, LieBesideTheProgramsInTheBuildTree) {
  const fs::path bin = platform::ExecutableFolder();
  // With an empty folder the paths below would be relative and be looked up in the current folder.
  ASSERT_FALSE(bin.empty());
  EXPECT_EQ(ReadBytes(bin / "font.dat"), ReadBytes(kAssets / "font" / "font.dat"));
  EXPECT_EQ(ReadBytes(bin / "vek.gis"), ReadBytes(kAssets / "sample" / "vek.gis"));
  EXPECT_EQ(ReadBytes(bin / "vek.img"), ReadBytes(kAssets / "sample" / "vek.img"));
}

}  // namespace
