// The RenderWare script reader: clumps with their own vertex numbers, colours and transforms
// that a clump hands back at its end, quads and polygons as fans, and a reason for every script
// it refuses.
#include "convert/rwx_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using convert::Mesh;

bool Read(const std::string& text, Mesh& mesh, std::string& reason) {
  return convert::ReadRwx(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mesh, reason);
}

Mesh ReadOk(const std::string& text) {
  Mesh mesh;
  std::string reason;
  EXPECT_TRUE(Read(text, mesh, reason)) << reason;
  return mesh;
}

void ExpectPoint(const std::array<double, 3>& got, double x, double y, double z) {
  EXPECT_NEAR(got[0], x, 1e-9);
  EXPECT_NEAR(got[1], y, 1e-9);
  EXPECT_NEAR(got[2], z, 1e-9);
}

TEST(RwxReader, ModellerExportWithItsScaleAndBothWindings) {
  const Mesh m = ReadOk(
      "# Image Created by VEK\r\nModelBegin\r\nScale 0.8 0.8 0.8\r\n     ClumpBegin\r\n"
      "          Vertex -0.050 -0.050 0.049\r\n"
      "          Vertex 0.049 0.049 -0.050\r\n"
      "          Vertex 0.000 0.000 0.000\r\n"
      "Texture NULL\r\n          Surface .5 .1 .1\r\nLightSampling Vertex\r\nOpacity 1.0\r\n"
      "          Color 1.000 0.000 0.000\r\n"
      "          Triangle   2   3   1\r\n"
      "          Triangle   1   3   2\r\n\r\n"
      "     ClumpEnd\r\nModelEnd\r\n");
  ASSERT_EQ(m.points.size(), 3u);
  ExpectPoint(m.points[0], -0.04, -0.04, 0.0392);
  ExpectPoint(m.points[1], 0.0392, 0.0392, -0.04);
  ASSERT_EQ(m.triangles.size(), 2u);
  EXPECT_EQ(m.triangles[0].corner, (std::array<std::uint32_t, 3>{1, 2, 0}));
  EXPECT_EQ(m.triangles[1].corner, (std::array<std::uint32_t, 3>{0, 2, 1}));
  EXPECT_DOUBLE_EQ(m.triangles[1].colour.red, 1.0);
  EXPECT_DOUBLE_EQ(m.triangles[1].colour.green, 0.0);
}

TEST(RwxReader, NestedClumpsNumberTheirOwnVerticesAndHandBackColourAndTransform) {
  // LF, CR and CR LF line ends and keywords in any case.
  const Mesh m = ReadOk(
      "clumpbegin\nVertex 0 0 0\rVERTEX 1 0 0\r\nVertex 0 1 0 # a comment\n"
      "Color 1 0 0\n"
      "ClumpBegin\n  Translate 10 0 0\n  Color 0 1 0\n"
      "  Vertex 0 0 0\n  Vertex 1 0 0\n  Vertex 0 1 0\n  Triangle 1 2 3\nClumpEnd\n"
      "Triangle 1 2 3\nVertex 0 0 1\nTriangle 1 2 4\nClumpEnd\n");
  ASSERT_EQ(m.points.size(), 7u);
  ExpectPoint(m.points[3], 10, 0, 0);
  ExpectPoint(m.points[5], 10, 1, 0);
  ExpectPoint(m.points[6], 0, 0, 1);  // the translation ended with the inner clump
  ASSERT_EQ(m.triangles.size(), 3u);
  EXPECT_EQ(m.triangles[0].corner, (std::array<std::uint32_t, 3>{3, 4, 5}));
  EXPECT_DOUBLE_EQ(m.triangles[0].colour.green, 1.0);
  EXPECT_EQ(m.triangles[1].corner, (std::array<std::uint32_t, 3>{0, 1, 2}));
  EXPECT_DOUBLE_EQ(m.triangles[1].colour.red, 1.0);  // the outer clump's colour again
  EXPECT_DOUBLE_EQ(m.triangles[1].colour.green, 0.0);
  // Vertex 4 of the outer clump is the one given after the inner clump.
  EXPECT_EQ(m.triangles[2].corner, (std::array<std::uint32_t, 3>{0, 1, 6}));
}

TEST(RwxReader, QuadsAndPolygonsBecomeFans) {
  const Mesh m = ReadOk(
      "ClumpBegin\nVertex 0 0 0\nVertex 1 0 0\nVertex 1 1 0\nVertex 0 1 0\nVertex -1 1 0\n"
      "Quad 1 2 3 4\nPolygon 5 1 2 3 4 5\nClumpEnd\n");
  using C = std::array<std::uint32_t, 3>;
  ASSERT_EQ(m.triangles.size(), 5u);
  EXPECT_EQ(m.triangles[0].corner, (C{0, 1, 2}));
  EXPECT_EQ(m.triangles[1].corner, (C{0, 2, 3}));
  EXPECT_EQ(m.triangles[2].corner, (C{0, 1, 2}));
  EXPECT_EQ(m.triangles[3].corner, (C{0, 2, 3}));
  EXPECT_EQ(m.triangles[4].corner, (C{0, 3, 4}));
}

TEST(RwxReader, TransformsApplyToTheVerticesThatFollow) {
  struct Case {
    std::string statements;
    double x, y, z;  // where the vertex (1, 1, 1) ends up
  };
  const Case cases[] = {
      {"Scale 2 3 4", 2, 3, 4},
      // Sixteen numbers column by column; the translation is the fourth column.
      {"Transform 2 0 0 0  0 2 0 0  0 0 2 0  5 6 7 1", 7, 8, 9},
      {"Rotate 0 0 1 90", -1, 1, 1},
      // The last transform given acts on the vertex first.
      {"Translate 1 0 0\nScale 2 2 2", 3, 2, 2},
      {"Scale 5 5 5\nIdentity", 1, 1, 1},
      {"TransformBegin\nScale 5 5 5\nTransformEnd", 1, 1, 1},
  };
  for (const Case& c : cases) {
    const Mesh m = ReadOk("ClumpBegin\n" + c.statements + "\nVertex 1 1 1\nClumpEnd\n");
    ASSERT_EQ(m.points.size(), 1u) << c.statements;
    SCOPED_TRACE(c.statements);
    ExpectPoint(m.points[0], c.x, c.y, c.z);
  }
}

TEST(RwxReader, RefusesWithTheLineAndTheReason) {
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"ClumpBegin\nVertex 0 0 0\nTriangle 1 1 2\nClumpEnd\n",
       "line 3: vertex 2 is not one of the clump's 1 vertices"},
      {"ClumpBegin\nVertex 0 0 0\nTriangle 0 1 1\nClumpEnd\n",
       "line 3: vertex 0 is not one of the clump's 1 vertices"},
      {"ClumpBegin\nVertex 0 0 0\nTriangle 1 1 -4\nClumpEnd\n",
       "line 3: vertex -4 is not one of the clump's 1 vertices"},
      {"ClumpBegin\nVertex 0 0 0\nTriangle 1 1 99999999999999999999999\nClumpEnd\n",
       "line 3: \"99999999999999999999999\" is not a vertex number"},
      // An inner clump cannot use its parent's vertices.
      {"ClumpBegin\nVertex 0 0 0\nVertex 1 0 0\nVertex 0 1 0\nClumpBegin\nTriangle 1 2 3\n"
       "ClumpEnd\nClumpEnd\n",
       "line 6: vertex 1 is not one of the clump's 0 vertices"},
      {"ClumpBegin\nVertex 0 0 0\nQuad 1 1 1\nClumpEnd\n", "line 3: Quad needs 4 vertex numbers"},
      {"ClumpBegin\nVertex 0 0 0\nPolygon 4 1 1 1\nClumpEnd\n",
       "line 3: Polygon of 4 vertices gives 3"},
      {"ClumpBegin\nVertex 0 0 0\nPolygon 2 1 1\nClumpEnd\n",
       "line 3: Polygon needs a vertex count of 3 or more"},
      {"ClumpBegin\nVertex 1 2\nClumpEnd\n", "line 2: Vertex needs 3 numbers"},
      {"ClumpBegin\nVertex 1 nan 2\nClumpEnd\n", "line 2: \"nan\" is not a number"},
      {"ClumpBegin\nVertex 1 1e999 2\nClumpEnd\n", "line 2: \"1e999\" is not a number"},
      {"ClumpBegin\nColor 1 x 0\nClumpEnd\n", "line 2: \"x\" is not a number"},
      {"Scale 1e300 1e300 1e300\nClumpBegin\nScale 1e300 1 1\nVertex 1 1 1\nClumpEnd\n",
       "line 4: the transform takes the vertex out of range"},
      {"ModelBegin\nClumpEnd\n", "line 2: ClumpEnd without ClumpBegin"},
      {"ModelBegin\nClumpBegin\nClumpBegin\nClumpEnd\nModelEnd\n",
       "line 2: ClumpBegin without ClumpEnd"},
      {"TransformEnd\n", "line 1: TransformEnd without TransformBegin"},
  };
  for (const Case& c : cases) {
    Mesh m;
    std::string reason;
    EXPECT_FALSE(Read(c.text, m, reason)) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

TEST(RwxReader, PrototypesAreDefinitionsOnly) {
  const Mesh m = ReadOk(
      "ProtoBegin wheel\nClumpBegin\nVertex 0 0 0\nClumpEnd\nProtoEnd\n"
      "ClumpBegin\nVertex 1 1 1\nClumpEnd\n");
  ASSERT_EQ(m.points.size(), 1u);
  ExpectPoint(m.points[0], 1, 1, 1);
}

}  // namespace

namespace {

// The area the triangles cover, with each one's sign from its winding seen from +z.
double SignedArea(const convert::Mesh& m) {
  double area = 0;
  for (const auto& t : m.triangles) {
    const auto& a = m.points[t.corner[0]];
    const auto& b = m.points[t.corner[1]];
    const auto& c = m.points[t.corner[2]];
    area += ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
  }
  return area;
}

TEST(RwxReader, ConcavePolygonsKeepTheirShape) {
  // An L, a ring cut open (the outer circle one way, the inner one back) and the L turned to
  // face the other way: each cut into corners − 2 triangles whose areas, all of one winding,
  // add up to the outline's own (by the shoelace formula).
  std::vector<std::vector<std::array<double, 2>>> outlines = {
      {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
      {},
      {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}},
  };
  for (int i = 0; i <= 24; ++i) {
    const double a = 2 * 3.14159265358979 * i / 24;
    outlines[1].push_back({std::cos(a), std::sin(a)});
  }
  for (int i = 24; i >= 0; --i) {
    const double a = 2 * 3.14159265358979 * i / 24;
    outlines[1].push_back({0.7 * std::cos(a), 0.7 * std::sin(a)});
  }
  for (const auto& outline : outlines) {
    SCOPED_TRACE(outline.size());
    std::string script = "ClumpBegin\n";
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const auto& p = outline[i];
      const auto& q = outline[(i + 1) % outline.size()];
      area += (p[0] * q[1] - q[0] * p[1]) / 2;
      script += "Vertex " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " 0\n";
    }
    script += "Polygon " + std::to_string(outline.size());
    for (std::size_t i = 1; i <= outline.size(); ++i) script += " " + std::to_string(i);
    script += "\nClumpEnd\n";
    const Mesh m = ReadOk(script);
    EXPECT_EQ(m.triangles.size(), outline.size() - 2);
    EXPECT_NEAR(SignedArea(m), area, 1e-4 * std::abs(area));
    double unsigned_area = 0;
    for (const auto& t : m.triangles) {
      Mesh one = m;
      one.triangles = {t};
      unsigned_area += std::abs(SignedArea(one));
    }
    EXPECT_NEAR(unsigned_area, std::abs(area), 1e-4 * std::abs(area));
  }
}

}  // namespace
