// From a mesh to a model within the modeller's limits: the export's scale kept where it fits,
// fitting to the cube otherwise, rounding and merging, dropping, simplifying and the palette.
#include "convert/mesh_to_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "convert/default_colours.h"
#include "convert/export_frame.h"

namespace {

using convert::ImportSummary;
using convert::Mesh;
using convert::MeshTriangle;

struct Result {
  model::Model model;
  ImportSummary summary;
};

Result Convert(const Mesh& mesh) {
  Result r;
  std::string reason;
  EXPECT_TRUE(convert::MeshToModel(mesh, convert::DefaultColours(), r.model, r.summary, reason))
      << reason;
  return r;
}

MeshTriangle Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                 convert::Colour colour = {1, 1, 1}) {
  return {{a, b, c}, colour};
}

// Every triangle's corners are points of the model and differ.
void ExpectWellFormed(const model::Model& m) {
  ASSERT_LE(m.PointCount, 255);
  ASSERT_LE(m.TriangleCount, 255);
  for (int i = 1; i <= m.PointCount; ++i) {
    const model::ModelPoint& p = m.PointTable[static_cast<std::size_t>(i)];
    for (int v : {int{p.x}, int{p.y}, int{p.z}}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 99);
    }
  }
  for (int j = 1; j <= m.TriangleCount; ++j) {
    const model::ModelTriangle& t = m.TriangleTable[static_cast<std::size_t>(j)];
    for (int c : {int{t.corner1}, int{t.corner2}, int{t.corner3}}) {
      EXPECT_GE(c, 1);
      EXPECT_LE(c, m.PointCount);
    }
    EXPECT_TRUE(t.corner1 != t.corner2 && t.corner2 != t.corner3 && t.corner1 != t.corner3);
  }
}

TEST(MeshToModel, PointsAtTheExportsScaleComeBackExactlyAndInOrder) {
  const std::vector<model::ModelPoint> points = {{0, 0, 0},   {99, 99, 99}, {50, 50, 49},
                                                 {13, 77, 2}, {0, 99, 50},  {98, 1, 97}};
  Mesh mesh;
  mesh.own_export = true;
  for (const model::ModelPoint& p : points) mesh.points.push_back(convert::ExportPosition(p));
  mesh.triangles = {Tri(0, 1, 3), Tri(2, 4, 5)};
  const Result r = Convert(mesh);
  EXPECT_FALSE(r.summary.fitted);
  ASSERT_EQ(r.model.PointCount, 6);
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(r.model.PointTable[i + 1], points[i]);
  ASSERT_EQ(r.model.TriangleCount, 2);
  EXPECT_EQ(r.model.TriangleTable[1].corner1, 1);
  EXPECT_EQ(r.model.TriangleTable[1].corner2, 2);
  EXPECT_EQ(r.model.TriangleTable[1].corner3, 4);
}

TEST(MeshToModel, LargerMeshesAreFittedUniformlyAndCentredWithDepthMirrored) {
  // A bar 10 long and 1 across: the length takes the cube's 0–99, the other two axes are
  // scaled by the same 9.9 and centred (44.55–54.45, rounded 45–54).
  Mesh mesh;
  mesh.points = {{-5, 0, 0}, {5, 0, 0}, {5, 1, 0}, {-5, 0, 1}};
  mesh.triangles = {Tri(0, 1, 2), Tri(0, 1, 3)};
  const Result r = Convert(mesh);
  EXPECT_TRUE(r.summary.fitted);
  ASSERT_EQ(r.model.PointCount, 4);
  EXPECT_EQ(r.model.PointTable[1], (model::ModelPoint{0, 45, 54}));
  EXPECT_EQ(r.model.PointTable[2], (model::ModelPoint{99, 45, 54}));
  EXPECT_EQ(r.model.PointTable[3], (model::ModelPoint{99, 54, 54}));
  // Depth grows toward the front pane's edge as the export's third axis falls.
  EXPECT_EQ(r.model.PointTable[4], (model::ModelPoint{0, 45, 45}));
}

TEST(MeshToModel, MergesRoundedPointsAndDropsWhatHasNoAreaOrRepeats) {
  Mesh mesh;
  const double u = convert::kExportUnit;
  auto at = [u](double x, double y, double z) {
    return std::array<double, 3>{(x - 50) * u, (y - 50) * u, (49 - z) * u};
  };
  mesh.own_export = true;
  mesh.points = {at(10, 10, 10), at(20, 10, 10),
                 at(10, 20, 10), at(10.2, 10.3, 9.9),  // rounds onto the first point
                 at(30, 10, 10),                       // on the line through the first two
                 at(10, 10, 30)};
  mesh.triangles = {
      Tri(0, 1, 2), Tri(0, 2, 1),  // the other side of the first
      Tri(3, 1, 2),                // the first again, through the merged point
      Tri(0, 3, 1),                // two corners merged into one
      Tri(0, 1, 4),                // no area
      Tri(0, 1, 5),
  };
  const Result r = Convert(mesh);
  EXPECT_EQ(r.summary.merged, 1);
  EXPECT_EQ(r.summary.dropped, 4);
  EXPECT_EQ(r.summary.simplified, 0);
  EXPECT_EQ(r.model.PointCount, 5);  // the point on the line stays, as points without triangles do
  ASSERT_EQ(r.model.TriangleCount, 2);
  EXPECT_EQ(r.model.TriangleTable[2].corner3, 5);
}

TEST(MeshToModel, EachTriangleTakesTheNearestDefaultPaletteEntry) {
  struct Case {
    convert::Colour colour;
    int entry;
  };
  // Entries of the VGA default palette: 40 is (63, 0, 0), 15 (63, 63, 63), 0 black, 1 (0, 0, 42),
  // 6 the brown (42, 21, 0).
  const Case cases[] = {
      {{1, 0, 0}, 40},        {{0.98, 0.02, 0.01}, 40},       {{1, 1, 1}, 15},       {{0, 0, 0}, 0},
      {{0, 0, 42 / 63.0}, 1}, {{42 / 63.0, 21 / 63.0, 0}, 6}, {{0.01, 0.0, 0.68}, 1}};
  for (const Case& c : cases) {
    Mesh mesh;
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {Tri(0, 1, 2, c.colour)};
    const Result r = Convert(mesh);
    ASSERT_EQ(r.model.TriangleCount, 1);
    EXPECT_EQ(r.model.TriangleTable[1].colour, c.entry)
        << c.colour.red << " " << c.colour.green << " " << c.colour.blue;
  }
}

// A sphere of slices × stacks with poles: 2·slices·(stacks − 1) triangles.
Mesh Sphere(int slices, int stacks) {
  Mesh mesh;
  const double pi = std::numbers::pi;
  mesh.points.push_back({0, 1, 0});
  for (int i = 1; i < stacks; ++i) {
    const double phi = pi * i / stacks;
    for (int j = 0; j < slices; ++j) {
      const double theta = 2 * pi * j / slices;
      mesh.points.push_back(
          {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)});
    }
  }
  mesh.points.push_back({0, -1, 0});
  const auto ring = [slices](int i, int j) {
    return static_cast<std::uint32_t>(1 + (i - 1) * slices + (j % slices));
  };
  const auto last = static_cast<std::uint32_t>(mesh.points.size() - 1);
  // The northern half red, the southern blue, so the colours meet along the equator.
  for (int j = 0; j < slices; ++j)
    mesh.triangles.push_back(Tri(0, ring(1, j + 1), ring(1, j), {1, 0, 0}));
  for (int i = 1; i < stacks - 1; ++i) {
    const convert::Colour c = i < stacks / 2 ? convert::Colour{1, 0, 0} : convert::Colour{0, 0, 1};
    for (int j = 0; j < slices; ++j) {
      mesh.triangles.push_back(Tri(ring(i, j), ring(i, j + 1), ring(i + 1, j + 1), c));
      mesh.triangles.push_back(Tri(ring(i, j), ring(i + 1, j + 1), ring(i + 1, j), c));
    }
  }
  for (int j = 0; j < slices; ++j) {
    mesh.triangles.push_back(Tri(last, ring(stacks - 1, j), ring(stacks - 1, j + 1), {0, 0, 1}));
  }
  return mesh;
}

TEST(MeshToModel, ASphereOfTwoThousandTrianglesIsSimplifiedWithinTheLimits) {
  const Mesh mesh = Sphere(50, 21);
  ASSERT_EQ(mesh.triangles.size(), 2000u);
  const Result r = Convert(mesh);
  ExpectWellFormed(r.model);
  EXPECT_GT(r.model.TriangleCount, 100);  // simplified, not thrown away
  EXPECT_LE(r.model.TriangleCount, 255);
  EXPECT_EQ(r.summary.simplified + r.summary.dropped + r.model.TriangleCount, 2000);
  // The simplifier keeps points of the mesh, so every point is still on the sphere.
  std::set<int> colours;
  for (int i = 1; i <= r.model.PointCount; ++i) {
    const model::ModelPoint& p = r.model.PointTable[static_cast<std::size_t>(i)];
    const double d = std::hypot(p.x - 49.5, p.y - 49.5, p.z - 49.5);
    EXPECT_NEAR(d, 49.5, 1.5) << p.x << " " << p.y << " " << p.z;
  }
  for (int j = 1; j <= r.model.TriangleCount; ++j) {
    colours.insert(r.model.TriangleTable[static_cast<std::size_t>(j)].colour);
  }
  EXPECT_EQ(colours, (std::set<int>{32, 40}));  // the palette's blue and red
}

TEST(MeshToModel, TooManyPointsAreBroughtWithinTheLimit) {
  // 300 points in no triangle and one triangle: unused points give way first.
  Mesh loose;
  for (int i = 0; i < 300; ++i) loose.points.push_back({i % 20 * 1.0, i / 20 * 1.0, 0.0});
  loose.points.push_back({0, 0, 5});
  loose.triangles = {Tri(0, 1, 300)};
  Result r = Convert(loose);
  ExpectWellFormed(r.model);
  EXPECT_EQ(r.model.PointCount, 255);
  EXPECT_EQ(r.summary.unused_left_out, 46);
  EXPECT_EQ(r.model.TriangleCount, 1);

  // 250 separate triangles have 750 corners: only fewer triangles can fit.
  Mesh apart;
  for (int k = 0; k < 250; ++k) {
    const double x = k % 16 * 6.0, y = k / 16 * 6.0;
    const auto base = static_cast<std::uint32_t>(apart.points.size());
    apart.points.push_back({x, y, 0});
    apart.points.push_back({x + 2, y, 0});
    apart.points.push_back({x, y + 2, 1});
    apart.triangles.push_back(Tri(base, base + 1, base + 2));
  }
  r = Convert(apart);
  ExpectWellFormed(r.model);
  EXPECT_GT(r.model.TriangleCount, 0);
  EXPECT_EQ(r.summary.simplified + r.summary.dropped + r.model.TriangleCount, 250);
}

}  // namespace

namespace {

// The share of a 200 × 200 raster of the cube's front (x, y) that both of two sets of 2-D
// triangles cover, of what either covers: 1 for the same silhouette.
using Flat = std::array<std::array<double, 2>, 3>;
double SilhouetteOverlap(const std::vector<Flat>& a, const std::vector<Flat>& b) {
  const auto cover = [](const std::vector<Flat>& triangles) {
    std::vector<bool> covered(200 * 200, false);
    for (const Flat& t : triangles) {
      const double area =
          (t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[2][0] - t[0][0]) * (t[1][1] - t[0][1]);
      if (area == 0) continue;
      const auto [x0, x1] = std::minmax({t[0][0], t[1][0], t[2][0]});
      const auto [y0, y1] = std::minmax({t[0][1], t[1][1], t[2][1]});
      for (int y = std::max(0, static_cast<int>(2 * y0) - 1);
           y < std::min(200, static_cast<int>(2 * y1) + 2); ++y) {
        for (int x = std::max(0, static_cast<int>(2 * x0) - 1);
             x < std::min(200, static_cast<int>(2 * x1) + 2); ++x) {
          const double px = (x + 0.5) / 2, py = (y + 0.5) / 2;
          bool inside = true;
          for (int k = 0; k < 3 && inside; ++k) {
            const auto& p = t[static_cast<std::size_t>(k)];
            const auto& q = t[static_cast<std::size_t>((k + 1) % 3)];
            const double side = (q[0] - p[0]) * (py - p[1]) - (q[1] - p[1]) * (px - p[0]);
            inside = area > 0 ? side >= 0 : side <= 0;
          }
          if (inside) covered[static_cast<std::size_t>(200 * y + x)] = true;
        }
      }
    }
    return covered;
  };
  const std::vector<bool> ca = cover(a), cb = cover(b);
  int both = 0, either = 0;
  for (std::size_t i = 0; i < ca.size(); ++i) {
    both += ca[i] && cb[i] ? 1 : 0;
    either += ca[i] || cb[i] ? 1 : 0;
  }
  return either == 0 ? 0.0 : static_cast<double>(both) / either;
}

TEST(MeshToModel, AMeshOfManyPartsKeepsMostTrianglesAndItsSilhouette) {
  // 30 spheres of 600 triangles and 29 wavy open sheets of 512 in a grid, 32,848 triangles,
  // shaded as a scan's vertex colours shade them: each triangle's colour turns with its place,
  // so that colour borders run everywhere.
  Mesh mesh;
  int shade = 0;
  const auto colour = [&shade](int part) {
    ++shade;
    return convert::Colour{(part * 37 % 100) / 100.0, (shade * 7 % 100) / 100.0,
                           (shade * 13 % 100) / 100.0};
  };
  const auto add = [&](double x, double y, double z) {
    mesh.points.push_back({x, y, z});
    return static_cast<std::uint32_t>(mesh.points.size() - 1);
  };
  for (int part = 0; part < 30; ++part) {
    const double cx = part % 6 * 2.5, cy = part / 6 * 2.5;
    const int slices = 20, stacks = 16;
    const std::uint32_t top = add(cx, cy, 1);
    std::vector<std::vector<std::uint32_t>> ring(stacks);
    for (int i = 1; i < stacks; ++i) {
      for (int j = 0; j < slices; ++j) {
        const double phi = std::numbers::pi * i / stacks, theta = 2 * std::numbers::pi * j / slices;
        ring[static_cast<std::size_t>(i)].push_back(add(cx + std::sin(phi) * std::cos(theta),
                                                        cy + std::sin(phi) * std::sin(theta),
                                                        std::cos(phi)));
      }
    }
    const std::uint32_t bottom = add(cx, cy, -1);
    const auto at = [&](int i, int j) {
      return ring[static_cast<std::size_t>(i)][static_cast<std::size_t>(j % slices)];
    };
    for (int j = 0; j < slices; ++j) {
      mesh.triangles.push_back({{top, at(1, j), at(1, j + 1)}, colour(part)});
      mesh.triangles.push_back({{at(stacks - 1, j), bottom, at(stacks - 1, j + 1)}, colour(part)});
      for (int i = 1; i + 1 < stacks; ++i) {
        mesh.triangles.push_back({{at(i, j), at(i + 1, j), at(i + 1, j + 1)}, colour(part)});
        mesh.triangles.push_back({{at(i, j), at(i + 1, j + 1), at(i, j + 1)}, colour(part)});
      }
    }
  }
  for (int part = 30; part < 59; ++part) {
    const double cx = (part - 30) % 6 * 2.5 - 1, cy = 12.5 + (part - 30) / 6 * 2.5;
    const int n = 16;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.points.size());
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j)
        add(cx + 2.0 * i / n, cy + 2.0 * j / n, 0.3 * std::sin((i + j) / 3.0));
    for (std::uint32_t i = 0; i < n; ++i) {
      for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t a = first + i * (n + 1) + j;
        mesh.triangles.push_back({{a, a + n + 1, a + n + 2}, colour(part)});
        mesh.triangles.push_back({{a, a + n + 2, a + 1}, colour(part)});
      }
    }
  }
  ASSERT_EQ(mesh.triangles.size(), 32848u);
  const Result r = Convert(mesh);
  ExpectWellFormed(r.model);
  EXPECT_GE(r.model.TriangleCount, 200);
  EXPECT_LE(r.model.TriangleCount, 251);

  // The source as the fit places it: its longest side (y, -1 … 23) across 0–99, centred.
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (const auto& p : mesh.points) {
    for (std::size_t a = 0; a < 2; ++a) {
      lo[a] = std::min(lo[a], p[a]);
      hi[a] = std::max(hi[a], p[a]);
    }
  }
  const double scale = 99 / std::max(hi[0] - lo[0], hi[1] - lo[1]);
  std::vector<Flat> source, model;
  for (const MeshTriangle& t : mesh.triangles) {
    Flat f{};
    for (std::size_t k = 0; k < 3; ++k) {
      for (std::size_t a = 0; a < 2; ++a) {
        const double margin = (99 - (hi[a] - lo[a]) * scale) / 2;
        f[k][a] = (mesh.points[t.corner[k]][a] - lo[a]) * scale + margin;
      }
    }
    source.push_back(f);
  }
  for (int j = 1; j <= r.model.TriangleCount; ++j) {
    const model::ModelTriangle& t = r.model.TriangleTable[static_cast<std::size_t>(j)];
    Flat f{};
    const int corners[3] = {t.corner1, t.corner2, t.corner3};
    for (std::size_t k = 0; k < 3; ++k) {
      const model::ModelPoint& p = r.model.PointTable[static_cast<std::size_t>(corners[k])];
      f[k] = {static_cast<double>(p.x), static_cast<double>(p.y)};
    }
    model.push_back(f);
  }
  const double overlap = SilhouetteOverlap(source, model);
  // 59 closed and open parts in 255 points leave each sphere a few corners, so the front view
  // keeps about half of what it covered; a simplifier stopped at the colour borders kept a
  // fifth.
  EXPECT_GT(overlap, 0.45);
}

}  // namespace
