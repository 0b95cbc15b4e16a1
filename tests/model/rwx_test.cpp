// The RenderWare export, line for line.
#include <gtest/gtest.h>

#include "model/rwx_export.h"
#include "platform/default_palette.h"

namespace {

// Returns a table by value, so a test can change entries without touching another test's palette.
platform::DacTable BiosPalette() {
  platform::DacTable p;
  const platform::DacTable t = platform::DefaultGraphicsPalette();
  for (std::size_t i = 0; i < 256; ++i) p[i] = {t[i].red, t[i].green, t[i].blue};
  return p;
}

// The fixed text around the records: vertices go between kHeader and kMaterial, triangles between
// kMaterial and kEnd. Their 4, 4 and 2 lines make up the ten of an empty model.
const std::string kHeader =
    "# Image Created by VEK\r\nModelBegin\r\nScale 0.8 0.8 0.8\r\n     ClumpBegin\r\n";
const std::string kMaterial =
    "Texture NULL\r\n          Surface .5 .1 .1\r\nLightSampling Vertex\r\nOpacity 1.0\r\n";
const std::string kEnd = "     ClumpEnd\r\nModelEnd\r\n";

TEST(Rwx, EmptyModelIsTenLines) {
  EXPECT_EQ(model::RwxFileText(model::Model{}, BiosPalette()), kHeader + kMaterial + kEnd);
}

TEST(Rwx, VerticesAndTriangles) {
  model::Model m;
  m.PointCount = 4;
  // The first two coordinates are written as (v - 50) / 1000 and the third as (49 - v) / 1000,
  // which flips that axis: 0, 0, 0 gives -0.050 -0.050 0.049. The -1 of point 4 is scaled like any
  // other value, to -0.051.
  m.PointTable[1] = {0, 0, 0};
  m.PointTable[2] = {99, 99, 99};
  m.PointTable[3] = {50, 50, 49};
  m.PointTable[4] = {-1, 20, 30};
  m.TriangleCount = 2;
  m.TriangleTable[1] = {1, 2, 3, 0, 0, 0, 40};   // BIOS entry 40 is (63, 0, 0)
  // Corners are written as they stand, even 120 with four points. The colour comes from the
  // palette, 42/63 = 0.667 and 21/63 = 0.333, not from the stored 9s.
  m.TriangleTable[2] = {120, 7, 4, 9, 9, 9, 6};  // entry 6 is (42, 21, 0)
  platform::DacTable pal = BiosPalette();
  // No triangle uses entry 5, so changing it must leave the text as it was.
  pal[5] = {1, 0, 0};
  m.TriangleTable[2].colour = 6;
  // Each triangle is written twice with opposite winding, so it has a face on both sides: corners
  // 1, 2, 3 give 2 3 1 and then 1 3 2.
  const std::string want = kHeader +
                           "          Vertex -0.050 -0.050 0.049\r\n"
                           "          Vertex 0.049 0.049 -0.050\r\n"
                           "          Vertex 0.000 0.000 0.000\r\n"
                           "          Vertex -0.051 -0.030 0.019\r\n" +
                           kMaterial +
                           "          Color 1.000 0.000 0.000\r\n"
                           "          Triangle   2   3   1\r\n"
                           "          Triangle   1   3   2\r\n"
                           "\r\n"
                           "          Color 0.667 0.333 0.000\r\n"
                           "          Triangle   7   4 120\r\n"
                           "          Triangle 120   4   7\r\n"
                           "\r\n" +
                           kEnd;
  EXPECT_EQ(model::RwxFileText(m, pal), want);
}

TEST(Rwx, ColourComponentOfOne) {
  model::Model m;
  m.TriangleCount = 1;
  m.TriangleTable[1] = {1, 1, 1, 0, 0, 0, 5};
  platform::DacTable pal{};
  // Components are divided by 63, so 1 gives 0.016 and must not be taken for full strength, which
  // is 63.
  pal[5] = {1, 63, 0};
  const std::string text = model::RwxFileText(m, pal);
  EXPECT_NE(text.find("          Color 0.016 1.000 0.000\r\n"), std::string::npos) << text;
}

}  // namespace
