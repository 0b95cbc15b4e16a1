// Scanline fill of a four-vertex polygon: on each row the outermost edge crossings bound one
// span, so a non-convex quadrilateral is filled from its leftmost to its rightmost edge.
//
// Each edge's crossings are stepped down its rows with a whole quotient and remainder, which
// gives exactly the truncated division of every row without dividing per row.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "screen/screen.h"

namespace screen {

namespace {

struct Vertex {
  int x;
  int y;
};

// The crossings of the edge a→b, one row after another from its first row within the fill:
// x = a.x + ((y − a.y) · (b.x − a.x)) / (b.y − a.y), the division truncating toward zero.
// (y − a.y) / (b.y − a.y) is never negative on the edge, so the quotient has the sign of
// b.x − a.x and its size is ⌊s · |b.x − a.x| / |b.y − a.y|⌋ with s = |y − a.y|, which moves by
// one from row to row: a quotient and a remainder follow it exactly.
class EdgeStepper {
 public:
  EdgeStepper() = default;
  EdgeStepper(Vertex a, Vertex b, int first, int last)
      : first_(first),
        last_(last),
        start_x_(a.x),
        sign_(b.x < a.x ? -1 : 1),
        downward_(b.y > a.y),
        rise_(std::abs(b.y - a.y)),
        q_step_(std::abs(b.x - a.x) / rise_),
        r_step_(std::abs(b.x - a.x) % rise_) {
    const std::int64_t s = std::abs(first - a.y);
    const std::int64_t run = std::abs(b.x - a.x);
    q_ = s * run / rise_;
    r_ = s * run % rise_;
  }

  bool Covers(int y) const { return y >= first_ && y <= last_; }

  // The crossing on the current row, then on to the next; the carry is taken without a branch,
  // since it comes and goes with the slope.
  int Next() {
    const int x = start_x_ + sign_ * static_cast<int>(q_);
    if (downward_) {
      r_ += r_step_;
      const bool carry = r_ >= rise_;
      q_ += q_step_ + (carry ? 1 : 0);
      r_ -= carry ? rise_ : 0;
    } else {
      r_ -= r_step_;
      const bool borrow = r_ < 0;
      q_ -= q_step_ + (borrow ? 1 : 0);
      r_ += borrow ? rise_ : 0;
    }
    return x;
  }

 private:
  int first_ = 1, last_ = 0;  // no rows
  int start_x_ = 0;
  int sign_ = 1;
  bool downward_ = true;
  std::int64_t rise_ = 1, q_step_ = 0, r_step_ = 0;
  std::int64_t q_ = 0, r_ = 0;
};

// n bytes of colour from p: whole words, the last one overlapping the one before it.
void FillBytes(std::uint8_t* p, int n, std::uint8_t colour) {
  if (n >= 8) {
    const std::uint64_t word = colour * 0x0101010101010101ull;
    std::uint8_t* const last = p + n - 8;
    for (; p < last; p += 8) std::memcpy(p, &word, 8);
    std::memcpy(last, &word, 8);
  } else if (n >= 4) {
    const std::uint32_t word = colour * 0x01010101u;
    std::memcpy(p, &word, 4);
    std::memcpy(p + n - 4, &word, 4);
  } else if (n > 0) {
    p[0] = colour;
    p[n / 2] = colour;
    p[n - 1] = colour;
  }
}

// The span of one row between its outermost crossings, clamped to the frame: left … right − 1,
// as FillSpan (left, right, y) writes it.
void FillRow(std::uint8_t* row, int left, int right, std::uint8_t colour) {
  left = std::max(left, 0);
  right = std::min(right, kWidth - 1);
  if (left <= right) FillBytes(row + left, right - left, colour);
}

}  // namespace

void FillQuad(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t x3,
              std::int16_t y3, std::int16_t x4, std::int16_t y4, std::uint8_t colour,
              PixelFrame& frame) {
  const int top = std::max<int>(std::min({y1, y2, y3, y4}), 0);
  const int bottom = std::min<int>(std::max({y1, y2, y3, y4}), kHeight - 1);
  if (top > kHeight - 1 || bottom < 0 || top > bottom) return;

  // The edges 4→1, 1→2, 2→3, 3→4, each as (start, end).
  const std::array<Vertex, 4> v = {{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}};
  const std::array<std::array<Vertex, 2>, 4> edges = {
      {{v[3], v[0]}, {v[0], v[1]}, {v[1], v[2]}, {v[2], v[3]}}};

  std::array<EdgeStepper, 4> steppers;
  int active = 0;
  for (const auto& [a, b] : edges) {
    if (a.y == b.y) continue;  // horizontal edges give no crossing
    const int first = std::max(std::min(a.y, b.y), top);
    const int last = std::min(std::max(a.y, b.y), bottom);
    if (first <= last) steppers[static_cast<std::size_t>(active++)] = EdgeStepper(a, b, first, last);
  }

  // Between two vertex rows the same edges cover every row, so a run of such rows steps a
  // fixed pair of edges; a vertex row, where edges begin and end, asks every edge.
  std::array<int, 4> vertex_rows = {y1, y2, y3, y4};
  std::sort(vertex_rows.begin(), vertex_rows.end());
  std::uint8_t* const rows = frame.data();
  int y = top;
  std::size_t next_vertex = 0;
  while (y <= bottom) {
    while (next_vertex < vertex_rows.size() && vertex_rows[next_vertex] < y) ++next_vertex;
    const int run_end = next_vertex < vertex_rows.size()
                            ? std::min(vertex_rows[next_vertex] - 1, bottom)
                            : bottom;
    if (y > run_end) {
      // A vertex row.
      int left = kWidth;
      int right = -1;
      for (int e = 0; e < active; ++e) {
        EdgeStepper& edge = steppers[static_cast<std::size_t>(e)];
        if (!edge.Covers(y)) continue;
        const int x = edge.Next();
        left = std::min(left, x);
        right = std::max(right, x);
      }
      FillRow(rows + y * kWidth, left, right, colour);
      ++y;
      continue;
    }
    // Rows y … run_end lie strictly between vertex rows.
    std::array<EdgeStepper*, 4> covering{};
    int n = 0;
    for (int e = 0; e < active; ++e) {
      if (steppers[static_cast<std::size_t>(e)].Covers(y)) {
        covering[static_cast<std::size_t>(n++)] = &steppers[static_cast<std::size_t>(e)];
      }
    }
    if (n == 2) {
      EdgeStepper& first = *covering[0];
      EdgeStepper& second = *covering[1];
      for (; y <= run_end; ++y) {
        const int xa = first.Next();
        const int xb = second.Next();
        FillRow(rows + y * kWidth, std::min(xa, xb), std::max(xa, xb), colour);
      }
    } else {
      for (; y <= run_end; ++y) {
        int left = kWidth;
        int right = -1;
        for (int e = 0; e < n; ++e) {
          const int x = covering[static_cast<std::size_t>(e)]->Next();
          left = std::min(left, x);
          right = std::max(right, x);
        }
        FillRow(rows + y * kWidth, left, right, colour);
      }
    }
  }
}

}  // namespace screen
