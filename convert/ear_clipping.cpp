// The polygon is laid flat on the plane its Newell normal is closest to, turned so that it runs
// counter-clockwise there. An ear is a convex corner whose triangle holds no other corner; one
// is cut at a time. Where none is found (an outline that crosses itself, corners in a line) the
// next corner is cut anyway, so the cutting always ends with n − 2 triangles.
#include "convert/ear_clipping.h"

#include <cmath>

namespace convert {
namespace {

using Flat = std::array<double, 2>;

double Cross(const Flat& a, const Flat& b, const Flat& c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

bool Inside(const Flat& p, const Flat& a, const Flat& b, const Flat& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::array<std::size_t, 3>> CutPolygon(
    const std::vector<std::array<double, 3>>& corners) {
  const std::size_t n = corners.size();
  std::vector<std::array<std::size_t, 3>> out;
  if (n < 3) return out;
  const auto fan = [&] {
    out.clear();
    for (std::size_t i = 1; i + 1 < n; ++i) out.push_back({0, i, i + 1});
    return out;
  };
  if (n == 3 || n > kMostClippedCorners) return fan();

  double normal[3] = {0, 0, 0};
  for (std::size_t i = 0; i < n; ++i) {
    const auto& p = corners[i];
    const auto& q = corners[(i + 1) % n];
    normal[0] += (p[1] - q[1]) * (p[2] + q[2]);
    normal[1] += (p[2] - q[2]) * (p[0] + q[0]);
    normal[2] += (p[0] - q[0]) * (p[1] + q[1]);
  }
  std::size_t drop = 0;
  for (std::size_t a = 1; a < 3; ++a)
    if (std::abs(normal[a]) > std::abs(normal[drop])) drop = a;
  if (!(std::abs(normal[drop]) > 0)) return fan();
  const std::size_t u = (drop + 1) % 3, v = (drop + 2) % 3;
  const double turn = normal[drop] > 0 ? 1.0 : -1.0;  // counter-clockwise on the plane
  std::vector<Flat> flat(n);
  for (std::size_t i = 0; i < n; ++i) flat[i] = {corners[i][u], turn * corners[i][v]};

  bool convex = true;
  for (std::size_t i = 0; i < n && convex; ++i) {
    convex = Cross(flat[(i + n - 1) % n], flat[i], flat[(i + 1) % n]) >= 0;
  }
  if (convex) return fan();

  std::vector<std::size_t> left(n);
  for (std::size_t i = 0; i < n; ++i) left[i] = i;
  std::size_t at = 0;
  while (left.size() > 3) {
    const std::size_t m = left.size();
    bool cut = false;
    for (std::size_t tried = 0; tried < m && !cut; ++tried) {
      const std::size_t i = (at + tried) % m;
      const std::size_t a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
      if (Cross(flat[a], flat[b], flat[c]) <= 0) continue;
      bool empty = true;
      for (std::size_t k = 0; k < m && empty; ++k) {
        const std::size_t p = left[k];
        // A corner at the same place as one of the ear's (the two sides of a cut) does not
        // stand in its way.
        if (flat[p] == flat[a] || flat[p] == flat[b] || flat[p] == flat[c]) continue;
        empty = !Inside(flat[p], flat[a], flat[b], flat[c]);
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      at = i % left.size();
      cut = true;
    }
    if (!cut) {
      const std::size_t i = at % m;
      out.push_back({left[(i + m - 1) % m], left[i], left[(i + 1) % m]});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      at = i % left.size();
    }
  }
  out.push_back({left[0], left[1], left[2]});
  return out;
}

}  // namespace convert
