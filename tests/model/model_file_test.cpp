// The model file: loading byte by byte, 26 past the end, and the bytes written back.
#include "model/model_file.h"

#include <gtest/gtest.h>

namespace {

using model::Model;
using model::ModelPoint;
using Bytes = std::vector<std::uint8_t>;

// Loading needs no machine: a model is read from its bytes alone, with no DAC behind it.
class ModelFile : public ::testing::Test {};

TEST_F(ModelFile, EmptyModels) {
  // In the second input the counts are already complete after two bytes, so the trailing 13, 10
  // must be ignored and not read as records.
  for (const Bytes& bytes : {Bytes{0, 0}, Bytes{0, 0, 13, 10}}) {
    Model m;
    model::LoadModel(bytes, m);
    EXPECT_EQ(m.PointCount, 0);
    EXPECT_EQ(m.TriangleCount, 0);
    // Records are numbered from 1, so slot 1 is the first a load would fill. It still holds the -1
    // of a fresh Model.
    EXPECT_EQ(m.PointTable[1], (ModelPoint{-1, -1, -1}));
  }
}

TEST_F(ModelFile, TwentySixPointsLoadCompletely) {
  // Braces make this one byte of value 26, the point count, not 26 bytes. The same value comes
  // back as y in each point, so a loader that took 26 for an end mark would stop early.
  Bytes bytes{26};
  for (int i = 1; i <= 26; ++i) {
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(i), 26, 13});
  }
  // One triangle: corners 26, 1 and 2, then colour 40. Corner 26 again puts the filler value
  // inside real data.
  bytes.insert(bytes.end(), {1, 26, 1, 2, 40});
  Model m;
  model::LoadModel(bytes, m);
  ASSERT_EQ(m.PointCount, 26);
  EXPECT_EQ(m.PointTable[26], (ModelPoint{26, 26, 13}));
  ASSERT_EQ(m.TriangleCount, 1);
  EXPECT_EQ(m.TriangleTable[1].corner1, 26);
  EXPECT_EQ(m.TriangleTable[1].colour, 40);
  EXPECT_EQ(m.PointTable[27], (ModelPoint{-1, -1, -1}));  // slots beyond N are untouched
}

TEST_F(ModelFile, FileEndingEarlyReadsTwentySix) {
  Model m;
  // The count 2 takes the first byte and point 1 the next three. Point 2 gets 4 from the file and
  // 26 for y and z. The triangle count then reads as 26, and so does every field of those
  // triangles.
  model::LoadModel(Bytes{2, 1, 2, 3, 4}, m);
  EXPECT_EQ(m.PointCount, 2);
  EXPECT_EQ(m.PointTable[1], (ModelPoint{1, 2, 3}));
  EXPECT_EQ(m.PointTable[2], (ModelPoint{4, 26, 26}));
  EXPECT_EQ(m.TriangleCount, 26);
  EXPECT_EQ(m.TriangleTable[26].corner1, 26);
  EXPECT_EQ(m.TriangleTable[26].colour, 26);
}

TEST_F(ModelFile, TallyCountsTheRecordsThatLieWholeInTheFile) {
  struct Case {
    Bytes bytes;
    // The plain numbers are the counts as LoadModel reads them, the "whole" ones the records whose
    // bytes are all present.
    int points, points_whole, triangles, triangles_whole;
  };
  // A point takes 3 bytes and a triangle 4. In the case with triangle count 2, the second triangle
  // has only 2 of its 4 bytes, so 1 of 2 is complete.
  const Case cases[] = {
      {{0, 0}, 0, 0, 0, 0},
      {{0, 0, 13, 10}, 0, 0, 0, 0},
      {{1, 5, 6, 7, 1, 1, 1, 1, 40}, 1, 1, 1, 1},
      {{1, 5, 6, 7, 1, 1, 1, 1, 40, 99}, 1, 1, 1, 1},  // bytes after the last are ignored
      {{2, 1, 2, 3, 4}, 2, 1, 26, 0},                  // the triangle count read as 26
      {{1, 5, 6, 7}, 1, 1, 26, 0},                     // no triangle count at all
      {{1, 5, 6, 7, 2, 1, 1, 1, 40, 1, 1}, 1, 1, 2, 1},
      {{3}, 3, 0, 26, 0},
  };
  for (const Case& c : cases) {
    Model m;
    const platform::FileTally tally = model::LoadModel(c.bytes, m);
    // Points come first in the tally and triangles second; an ASSERT, because the lines below
    // index both.
    ASSERT_EQ(tally.size(), 2u);
    EXPECT_EQ(tally[0].expected, c.points) << testing::PrintToString(c.bytes);
    EXPECT_EQ(tally[0].complete, c.points_whole) << testing::PrintToString(c.bytes);
    EXPECT_EQ(tally[1].expected, c.triangles) << testing::PrintToString(c.bytes);
    EXPECT_EQ(tally[1].complete, c.triangles_whole) << testing::PrintToString(c.bytes);
    // Zero complete of zero expected counts as whole, so an empty model passes.
    EXPECT_EQ(platform::FileIsWhole(tally),
              c.points == c.points_whole && c.triangles == c.triangles_whole);
  }
  Model m;
  EXPECT_EQ(platform::ShortFileLine("cut.gis", model::LoadModel(Bytes{2, 1, 2, 3, 4}, m)),
            "Warning: cut.gis ends early: 1 of 2 points, 0 of 26 triangles complete; the "
            "missing bytes read as 26");
  EXPECT_EQ(platform::ShortFileLine("whole.gis", model::LoadModel(Bytes{0, 0}, m)), "");
}

TEST_F(ModelFile, TriangleComponentsComeFromThePaletteGiven) {
  // The braces zero the other entries, so 1, 2, 3 can come only from entry 40.
  platform::DacTable display{};
  display[40] = {1, 2, 3};
  Model m;
  model::LoadModel(Bytes{0, 1, 1, 2, 3, 40}, m);
  // The file holds just a colour index per triangle, so the components need this second step,
  // after loading and with a palette.
  model::SetTriangleComponents(m, display);
  EXPECT_EQ(m.TriangleTable[1].red, 1);
  EXPECT_EQ(m.TriangleTable[1].green, 2);
  EXPECT_EQ(m.TriangleTable[1].blue, 3);
}

TEST(ModelFileBytes, ByteForByte) {
  Model m;
  m.PointCount = 3;
  m.PointTable[1] = {-1, 50, 20};  // never completed: saved as 255
  m.PointTable[2] = {0, 99, -5};
  // Each coordinate is saved as its low byte: 300 becomes 300 - 256 = 44, and -5 above becomes
  // 251.
  m.PointTable[3] = {300, 10, 13};
  m.TriangleCount = 1;
  m.TriangleTable[1].corner1 = 1;
  m.TriangleTable[1].corner2 = 2;
  m.TriangleTable[1].corner3 = 3;
  m.TriangleTable[1].colour = 40;
  const Bytes bytes = model::ModelFileBytes(m);
  // Point count, three points, triangle count, one triangle: 1 + 9 + 1 + 4 = 15 bytes.
  EXPECT_EQ(bytes, (Bytes{3, 255, 50, 20, 0, 99, 251, 44, 10, 13, 1, 1, 2, 3, 0x28}));
  EXPECT_EQ(bytes.size(), 15u);

  Model back;
  model::LoadModel(bytes, back);
  // The round trip is not exact for values outside 0 to 255: the -1 of an unfinished point returns
  // as 255.
  EXPECT_EQ(back.PointTable[1], (ModelPoint{255, 50, 20}));
}

TEST(ModelFileBytes, CountsAlwaysMatchTheRecords) {
  struct Case {
    int points, triangles, written_points, written_triangles;
  };
  // Counts are held to 0..255 before writing. Cut to its low byte, 256 would be saved as 0 while
  // records still followed, and a loader would take the first of them for the triangle count.
  for (const Case& c : {Case{256, 256, 255, 255}, Case{-3, 0, 0, 0}, Case{255, 1, 255, 1}}) {
    Model m;
    m.PointCount = static_cast<std::int16_t>(c.points);
    m.TriangleCount = static_cast<std::int16_t>(c.triangles);
    const Bytes bytes = model::ModelFileBytes(m);
    ASSERT_EQ(bytes.size(),
              static_cast<std::size_t>(2 + 3 * c.written_points + 4 * c.written_triangles));
    EXPECT_EQ(bytes[0], c.written_points);
    // The triangle count follows the last point directly: with 255 points it is at 1 + 765 = 766.
    EXPECT_EQ(bytes[static_cast<std::size_t>(1 + 3 * c.written_points)], c.written_triangles);
  }
}

}  // namespace
