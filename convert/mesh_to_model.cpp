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
#include "model/model_edit.h"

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

// The faces the simplifier gave back, as corner points; each takes the colour of the source
// face it shares most corners with, of equals the one whose centre is nearest.
std::vector<Face> Colour(const std::vector<Point>& points, const std::vector<Face>& faces,
                         const std::vector<std::uint32_t>& point_of_vertex,
                         const std::vector<unsigned>& out, std::size_t count) {
  std::vector<std::vector<std::uint32_t>> faces_of(points.size());
  for (std::uint32_t f = 0; f < faces.size(); ++f)
    for (std::uint32_t c : faces[f].corner) faces_of[c].push_back(f);
  const auto centre = [&](const std::array<std::uint32_t, 3>& corner) {
    std::array<double, 3> m{};
    for (std::uint32_t c : corner)
      for (std::size_t a = 0; a < 3; ++a) m[a] += points[c][a] / 3.0;
    return m;
  };
  std::vector<Face> result;
  for (std::size_t i = 0; i + 2 < count; i += 3) {
    Face f{};
    for (std::size_t k = 0; k < 3; ++k) f.corner[k] = point_of_vertex[out[i + k]];
    const std::array<double, 3> here = centre(f.corner);
    int best_shared = -1;
    double best_distance = 0;
    for (std::uint32_t c : f.corner) {
      for (std::uint32_t g : faces_of[c]) {
        int shared = 0;
        for (std::uint32_t a : f.corner)
          for (std::uint32_t b : faces[g].corner) shared += a == b ? 1 : 0;
        const std::array<double, 3> there = centre(faces[g].corner);
        double d = 0;
        for (std::size_t a = 0; a < 3; ++a) d += (here[a] - there[a]) * (here[a] - there[a]);
        if (shared > best_shared || (shared == best_shared && d < best_distance)) {
          best_shared = shared;
          best_distance = d;
          f.colour = faces[g].colour;
        }
      }
    }
    result.push_back(f);
  }
  return result;
}

// At most target faces, keeping as many as the target allows and the shape. The simplifier that
// keeps the topology runs first with a vertex for each point and colour, so colour borders stay
// as seams; where those seams (the borders of a mesh's many parts) stop it short of the target,
// it runs again with one vertex a point, parts that touch welded and borders free to move.
// Where it still cannot reach the target, the simplifier that clusters points regardless of
// topology is searched for the most faces it gives within the target.
std::vector<Face> Simplify(const std::vector<Point>& points, const std::vector<Face>& faces,
                           std::size_t target) {
  std::vector<float> positions;
  for (const Point& p : points)
    for (int v : p) positions.push_back(static_cast<float>(v));

  // With seams: vertices of (point, colour).
  std::map<std::pair<std::uint32_t, std::uint8_t>, unsigned> vertex_of;
  std::vector<std::uint32_t> point_of_vertex;
  std::vector<std::uint8_t> colour_of_vertex;
  std::vector<float> seam_positions;
  std::vector<unsigned> seam_indices;
  for (const Face& f : faces) {
    for (std::uint32_t c : f.corner) {
      auto [it, added] = vertex_of.emplace(std::make_pair(c, f.colour),
                                           static_cast<unsigned>(point_of_vertex.size()));
      if (added) {
        point_of_vertex.push_back(c);
        colour_of_vertex.push_back(f.colour);
        for (std::size_t a = 0; a < 3; ++a) seam_positions.push_back(positions[3 * c + a]);
      }
      seam_indices.push_back(it->second);
    }
  }
  std::vector<unsigned> out(seam_indices.size());
  std::size_t count =
      meshopt_simplify(out.data(), seam_indices.data(), seam_indices.size(), seam_positions.data(),
                       point_of_vertex.size(), 3 * sizeof(float), target * 3, 1.0f, 0, nullptr);
  if (count <= target * 3) {
    std::vector<Face> result;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
      Face f{};
      for (std::size_t k = 0; k < 3; ++k) f.corner[k] = point_of_vertex[out[i + k]];
      f.colour = colour_of_vertex[out[i]];  // every vertex of a face has its colour
      result.push_back(f);
    }
    return result;
  }

  // Welded: a vertex a point.
  std::vector<unsigned> indices;
  for (const Face& f : faces)
    for (std::uint32_t c : f.corner) indices.push_back(c);
  std::vector<std::uint32_t> identity(points.size());
  for (std::uint32_t i = 0; i < identity.size(); ++i) identity[i] = i;
  out.assign(indices.size(), 0);
  count = meshopt_simplify(out.data(), indices.data(), indices.size(), positions.data(),
                           points.size(), 3 * sizeof(float), target * 3, 1.0f, 0, nullptr);
  if (count <= target * 3) return Colour(points, faces, identity, out, count);

  // From below: the clustering's target raised while what it gives stays within ours.
  std::vector<unsigned> start(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
  std::vector<unsigned> best;
  std::vector<unsigned> trial(start.size());
  std::size_t low = 1, high = start.size() / 3;
  for (int step = 0; step < 20 && low <= high; ++step) {
    const std::size_t aim = low + (high - low) / 2;
    const std::size_t got =
        meshopt_simplifySloppy(trial.data(), start.data(), start.size(), positions.data(),
                               points.size(), 3 * sizeof(float), aim * 3, 1.0f, nullptr);
    if (got <= target * 3) {
      if (got > best.size())
        best.assign(trial.begin(), trial.begin() + static_cast<std::ptrdiff_t>(got));
      low = aim + 1;
    } else {
      high = aim - 1;
    }
  }
  return Colour(points, faces, identity, best, best.size());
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

  // Simplify until both limits hold: the largest target whose result keeps within them, found
  // by halving. Points that lose every triangle to the simplifier go with them; points that
  // were in no triangle stay while they fit.
  struct Attempt {
    bool fits = false;
    std::vector<Face> faces;
    std::vector<bool> keep;
    int unused_left_out = 0;
  };
  const auto attempt = [&](bool simplify, std::size_t target) {
    Attempt a;
    a.faces = faces;
    if (simplify) {
      a.faces = Simplify(points, faces, target);
      DropDegenerateAndRepeated(points, a.faces);
    }
    std::vector<bool> used(points.size(), false);
    for (const Face& f : a.faces)
      for (std::uint32_t c : f.corner) used[c] = true;
    a.keep.assign(points.size(), false);
    int kept = 0;
    int kept_used = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      a.keep[i] = used[i] || !in_a_triangle[i] || !simplify;
      kept += a.keep[i] ? 1 : 0;
      kept_used += used[i] ? 1 : 0;
    }
    for (std::size_t i = points.size(); i-- > 0 && kept > model::kMaxPoints;) {
      if (a.keep[i] && !used[i]) {
        a.keep[i] = false;
        --kept;
        ++a.unused_left_out;
      }
    }
    a.fits = kept_used <= model::kMaxPoints &&
             a.faces.size() <= (simplify ? most : static_cast<std::size_t>(model::kMaxTriangles));
    return a;
  };
  bool simplify =
      faces.size() > (by_default ? static_cast<std::size_t>(model::kMaxTriangles) : most);
  Attempt best = attempt(simplify, most);
  if (!best.fits) {
    simplify = true;
    std::size_t low = 1, high = std::min(faces.size(), most);
    best = Attempt{};
    while (low <= high) {
      const std::size_t target = low + (high - low) / 2;
      Attempt a = attempt(true, target);
      if (a.fits) {
        if (a.faces.size() >= best.faces.size()) best = std::move(a);
        low = target + 1;
      } else {
        high = target - 1;
      }
    }
    if (!best.fits) {
      reason =
          "the mesh cannot be brought within 255 points and " + std::to_string(most) + " triangles";
      return false;
    }
  }
  const std::vector<Face>& final_faces = best.faces;
  const std::vector<bool>& keep = best.keep;
  summary.unused_left_out = best.unused_left_out;
  if (simplify) summary.simplified = static_cast<int>(faces.size() - final_faces.size());

  out = model::Model{};
  std::vector<std::uint16_t> number(points.size(), 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!keep[i]) continue;
    model::AppendPoint(
        out, {static_cast<std::int16_t>(points[i][0]), static_cast<std::int16_t>(points[i][1]),
              static_cast<std::int16_t>(points[i][2])});
    number[i] = static_cast<std::uint16_t>(out.PointCount);
  }
  for (const Face& f : final_faces) {
    model::ModelTriangle t;
    t.corner1 = number[f.corner[0]];
    t.corner2 = number[f.corner[1]];
    t.corner3 = number[f.corner[2]];
    t.colour = f.colour;
    t.red = palette[f.colour].red;
    t.green = palette[f.colour].green;
    t.blue = palette[f.colour].blue;
    model::AppendTriangle(out, t);
  }
  summary.points = out.PointCount;
  summary.triangles = out.TriangleCount;
  return true;
}

}  // namespace convert
