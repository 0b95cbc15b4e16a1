// The simplifier only collapses points onto other points of the mesh, so rounding and merging
// come first and the simplifier works on the model's own whole-number points. Each point is
// given once per colour that meets it, so colour borders are kept as seams.
#include "convert/mesh_to_model.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "convert/default_colours.h"
#include "convert/export_frame.h"

namespace convert {
namespace {

using Point = std::array<int, 3>;

struct Face {
  std::array<std::uint32_t, 3> corner;  // indices into the merged points
  std::uint8_t colour;
};

// The points in model units, at the export's scale when they fit, else fitted to the cube.
std::vector<std::array<double, 3>> Place(const Mesh& mesh, bool& fitted) {
  std::vector<std::array<double, 3>> placed(mesh.points.size());
  fitted = !mesh.own_export;
  for (std::size_t i = 0; i < mesh.points.size() && !fitted; ++i) {
    placed[i] = ModelPosition(mesh.points[i]);
    for (double v : placed[i]) {
      const double r = std::round(v);
      if (!(r >= 0.0 && r <= 99.0)) fitted = true;
    }
  }
  if (!fitted) return placed;

  std::array<double, 3> lo{}, hi{};
  lo.fill(std::numeric_limits<double>::max());
  hi.fill(std::numeric_limits<double>::lowest());
  for (const auto& p : mesh.points) {
    for (std::size_t a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], p[a]);
      hi[a] = std::max(hi[a], p[a]);
    }
  }
  double extent = 0.0;
  for (std::size_t a = 0; a < 3; ++a) extent = std::max(extent, hi[a] - lo[a]);
  // The extent of far-flung points can overflow; such a mesh is then squeezed to a point rather
  // than given infinite scale.
  const double scale = (extent > 0.0 && std::isfinite(extent)) ? 99.0 / extent : 0.0;
  for (std::size_t i = 0; i < mesh.points.size(); ++i) {
    std::array<double, 3> q{};
    for (std::size_t a = 0; a < 3; ++a) {
      if (scale == 0.0) {
        q[a] = 49.5;
      } else {
        const double margin = (99.0 - (hi[a] - lo[a]) * scale) / 2.0;
        q[a] = std::clamp((mesh.points[i][a] - lo[a]) * scale + margin, 0.0, 99.0);
      }
    }
    // Depth is mirrored, as in the export.
    placed[i] = {q[0], q[1], 99.0 - q[2]};
  }
  return placed;
}

bool HasArea(const std::vector<Point>& points, const Face& f) {
  const Point& a = points[f.corner[0]];
  const Point& b = points[f.corner[1]];
  const Point& c = points[f.corner[2]];
  const long long u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const long long v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return u[1] * v[2] - u[2] * v[1] != 0 || u[2] * v[0] - u[0] * v[2] != 0 ||
         u[0] * v[1] - u[1] * v[0] != 0;
}

// Keeps the faces with area whose corner set no earlier face has; returns how many went.
int DropDegenerateAndRepeated(const std::vector<Point>& points, std::vector<Face>& faces) {
  std::set<std::array<std::uint32_t, 3>> seen;
  std::vector<Face> kept;
  for (const Face& f : faces) {
    std::array<std::uint32_t, 3> key = f.corner;
    std::sort(key.begin(), key.end());
    if (key[0] == key[1] || key[1] == key[2] || !HasArea(points, f)) continue;
    if (!seen.insert(key).second) continue;
    kept.push_back(f);
  }
  const int gone = static_cast<int>(faces.size() - kept.size());
  faces = std::move(kept);
  return gone;
}

// At most target faces, by the topology-keeping simplifier and, where that stops short, the
// one that clusters points regardless of topology.
std::vector<Face> Simplify(const std::vector<Point>& points, const std::vector<Face>& faces,
                           std::size_t target) {
  std::map<std::pair<std::uint32_t, std::uint8_t>, unsigned> vertex_of;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> vertices;
  std::vector<float> positions;
  std::vector<unsigned> indices;
  for (const Face& f : faces) {
    for (std::uint32_t c : f.corner) {
      const auto key = std::make_pair(c, f.colour);
      auto [it, added] = vertex_of.emplace(key, static_cast<unsigned>(vertices.size()));
      if (added) {
        vertices.push_back(key);
        for (int v : points[c]) positions.push_back(static_cast<float>(v));
      }
      indices.push_back(it->second);
    }
  }
  std::vector<unsigned> out(indices.size());
  std::size_t count =
      meshopt_simplify(out.data(), indices.data(), indices.size(), positions.data(),
                       vertices.size(), 3 * sizeof(float), target * 3, 1.0f, 0, nullptr);
  if (count > target * 3) {
    std::vector<unsigned> sloppy(count);
    count = meshopt_simplifySloppy(sloppy.data(), out.data(), count, positions.data(),
                                   vertices.size(), 3 * sizeof(float), target * 3, 1.0f, nullptr);
    std::copy(sloppy.begin(), sloppy.begin() + static_cast<std::ptrdiff_t>(count), out.begin());
  }
  std::vector<Face> result;
  for (std::size_t i = 0; i + 2 < count; i += 3) {
    Face f{};
    for (std::size_t k = 0; k < 3; ++k) f.corner[k] = vertices[out[i + k]].first;
    f.colour = vertices[out[i]].second;
    result.push_back(f);
  }
  return result;
}

}  // namespace

bool MeshToModel(const Mesh& mesh, const screen::Palette& palette, model::Model& out,
                 ImportSummary& summary, std::string& reason, int most_triangles) {
  summary = ImportSummary{};
  // By default a mesh the model can hold keeps every triangle (a model saved with 255 comes back
  // whole) and one that must be simplified comes down to the default's 251.
  const bool by_default = most_triangles <= 0;
  const std::size_t most = static_cast<std::size_t>(
      by_default ? kDefaultMostTriangles : std::min(most_triangles, model::kMaxTriangles));
  const std::vector<std::array<double, 3>> placed = Place(mesh, summary.fitted);

  // Round, and merge the points that round together; the first keeps its place.
  std::map<Point, std::uint32_t> index_of;
  std::vector<Point> points;
  std::vector<std::uint32_t> merged_index(placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Point p = {static_cast<int>(std::lround(placed[i][0])),
                     static_cast<int>(std::lround(placed[i][1])),
                     static_cast<int>(std::lround(placed[i][2]))};
    auto [it, added] = index_of.emplace(p, static_cast<std::uint32_t>(points.size()));
    if (added) points.push_back(p);
    merged_index[i] = it->second;
  }
  summary.merged = static_cast<int>(placed.size() - points.size());

  std::vector<Face> faces;
  faces.reserve(mesh.triangles.size());
  std::vector<bool> in_a_triangle(points.size(), false);
  for (const MeshTriangle& t : mesh.triangles) {
    Face f{};
    for (std::size_t k = 0; k < 3; ++k) {
      if (t.corner[k] >= merged_index.size()) {
        reason = "a triangle names a point the mesh does not have";
        return false;
      }
      f.corner[k] = merged_index[t.corner[k]];
      in_a_triangle[f.corner[k]] = true;
    }
    f.colour = NearestEntry(palette, t.colour);
    faces.push_back(f);
  }
  summary.dropped = DropDegenerateAndRepeated(points, faces);

  // Simplify, harder each time, until both limits hold. Points that lose every triangle to the
  // simplifier go with them; points that were in no triangle stay while they fit.
  std::vector<Face> final_faces;
  std::vector<bool> keep;
  bool simplify =
      faces.size() > (by_default ? static_cast<std::size_t>(model::kMaxTriangles) : most);
  std::size_t target = most;
  for (;;) {
    final_faces = faces;
    if (simplify) {
      final_faces = Simplify(points, faces, target);
      DropDegenerateAndRepeated(points, final_faces);
    }
    std::vector<bool> used(points.size(), false);
    for (const Face& f : final_faces)
      for (std::uint32_t c : f.corner) used[c] = true;
    keep.assign(points.size(), false);
    int kept = 0;
    int kept_used = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      keep[i] = used[i] || !in_a_triangle[i] || !simplify;
      kept += keep[i] ? 1 : 0;
      kept_used += used[i] ? 1 : 0;
    }
    summary.unused_left_out = 0;
    for (std::size_t i = points.size(); i-- > 0 && kept > model::kMaxPoints;) {
      if (keep[i] && !used[i]) {
        keep[i] = false;
        --kept;
        ++summary.unused_left_out;
      }
    }
    if (kept_used <= model::kMaxPoints &&
        final_faces.size() <= (simplify ? most : static_cast<std::size_t>(model::kMaxTriangles))) {
      break;
    }
    if (simplify && target <= 1) {
      reason =
          "the mesh cannot be brought within 255 points and " + std::to_string(most) + " triangles";
      return false;
    }
    if (!simplify) {
      simplify = true;
      target = std::min(faces.size(), most);
    }
    target = std::max<std::size_t>(1, std::min(target, final_faces.size()) * 4 / 5);
  }
  if (simplify) summary.simplified = static_cast<int>(faces.size() - final_faces.size());

  out = model::Model{};
  std::vector<std::uint16_t> number(points.size(), 0);
  int n = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!keep[i]) continue;
    ++n;
    number[i] = static_cast<std::uint16_t>(n);
    out.PointTable[static_cast<std::size_t>(n)] = {static_cast<std::int16_t>(points[i][0]),
                                                   static_cast<std::int16_t>(points[i][1]),
                                                   static_cast<std::int16_t>(points[i][2])};
  }
  out.PointCount = static_cast<std::int16_t>(n);
  int m = 0;
  for (const Face& f : final_faces) {
    model::ModelTriangle& t = out.TriangleTable[static_cast<std::size_t>(++m)];
    t.corner1 = number[f.corner[0]];
    t.corner2 = number[f.corner[1]];
    t.corner3 = number[f.corner[2]];
    t.colour = f.colour;
    t.red = palette[f.colour].red;
    t.green = palette[f.colour].green;
    t.blue = palette[f.colour].blue;
  }
  out.TriangleCount = static_cast<std::int16_t>(m);
  summary.points = n;
  summary.triangles = m;
  return true;
}

}  // namespace convert
