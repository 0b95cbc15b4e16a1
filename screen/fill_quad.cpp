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
#include <span>

#include "screen/screen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define VEK_FILL_AVX2 1
#endif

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
  EdgeStepper(Vertex a, Vertex b, int first, int last) : first_(first), last_(last) {
    // 16-bit vertices keep run, rise and s · run within 32 unsigned bits. Both divisions are
    // made whatever the slope and the start, without a branch to guess: a steep edge gets a
    // quotient of 0 and its run as the remainder, a start on either end row its exact place.
    const auto run = static_cast<std::uint32_t>(std::abs(b.x - a.x));
    const auto rise = static_cast<std::uint32_t>(std::abs(b.y - a.y));
    const std::uint32_t q_step = run / rise, r_step = run % rise;
    const auto s = static_cast<std::uint32_t>(std::abs(first - a.y));
    const std::uint32_t product = s * run;
    const std::uint32_t q = product / rise, r = product % rise;
    const int sign = b.x < a.x ? -1 : 1;
    x_ = a.x + sign * static_cast<int>(q);
    r_step_ = static_cast<int>(r_step);
    over_ = r_step_ - static_cast<int>(rise);
    if (b.y > a.y) {
      // s grows row by row: the quotient grows by q_step, and by one more when the remainder
      // passes the rise.
      r_ = static_cast<int>(r);
      x_step_ = sign * static_cast<int>(q_step);
      x_carry_step_ = x_step_ + sign;
    } else {
      // s shrinks: the quotient shrinks by q_step, and by one more when the remainder would
      // fall below zero. Kept as rise − 1 − remainder, that borrow is the same carry as above.
      r_ = static_cast<int>(rise - 1 - r);
      x_step_ = -sign * static_cast<int>(q_step);
      x_carry_step_ = x_step_ - sign;
    }
  }

  bool Covers(int y) const { return y >= first_ && y <= last_; }

  // The crossing on the current row, then on to the next, without a branch: the carry comes
  // and goes with the slope. The remainder with and without the carry are both formed at once
  // (remainder and step are below the rise, so the one less the rise is negative exactly when
  // there is no carry), which keeps the chain from row to row to an add and a select.
  int Next() {
    const int x = x_;
    const int plain = r_ + r_step_;
    const int carried = r_ + over_;
    const bool carry = carried >= 0;
    r_ = carry ? carried : plain;
    x_ += carry ? x_carry_step_ : x_step_;
    return x;
  }

 private:
  int first_ = 1, last_ = 0;  // no rows
  int x_ = 0, x_step_ = 0, x_carry_step_ = 0;
  int r_step_ = 0, over_ = -1, r_ = 0;  // over_ is r_step_ less the rise
};

#if defined(__SSE2__)
// 32 bytes set, then 32 clear: the 32 bytes from kSpan + 32 − n keep the first n bytes of a
// masked write of up to 32.
alignas(32) constexpr std::uint8_t kSpan[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
#endif

// n bytes of colour from p: from 16 on in 16-byte stores, the last one ending at the span's end
// (a row of the 200-column clear is 13 of them; the C library's fill starts too slowly for
// such rows), below it with two stores of the largest size that fits it twice (overlapping in
// the middle).
void FillBytes(std::uint8_t* p, int n, std::uint8_t colour) {
  const std::uint64_t word = colour * 0x0101010101010101ull;
  if (n >= 16) {
    std::uint8_t* const last = p + n - 16;
#if defined(__SSE2__)
    const __m128i block = _mm_set1_epi8(static_cast<char>(colour));
    for (; p < last; p += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), block);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), block);
#else
    for (; p < last; p += 8) std::memcpy(p, &word, 8);
    std::memcpy(last, &word, 8);
    std::memcpy(last + 8, &word, 8);
#endif
  } else if (n >= 8) {
    std::memcpy(p, &word, 8);
    std::memcpy(p + n - 8, &word, 8);
  } else if (n >= 4) {
    std::memcpy(p, &word, 4);
    std::memcpy(p + n - 4, &word, 4);
  } else if (n >= 2) {
    std::memcpy(p, &word, 2);
    std::memcpy(p + n - 2, &word, 2);
  } else if (n == 1) {
    *p = colour;
  }
}

#if defined(VEK_FILL_AVX2)
// FillBytes kept out of line, for the rare wide span of a loop that must stay small.
[[gnu::noinline, gnu::cold]] void FillWideSpan(std::uint8_t* p, int n, std::uint8_t colour) {
  FillBytes(p, n, colour);
}
#endif

// The span of one row between its outermost crossings, clamped to the frame: left … right − 1,
// as FillSpan (left, right, y) writes it.
inline void FillRow(std::uint8_t* row, int left, int right, std::uint8_t colour) {
  left = std::max(left, 0);
  right = std::min(right, kWidth - 1);
  if (left > right) return;
#if defined(__SSE2__)
  // Up to 32 bytes that end short of the row's end: two 16-byte reads, the span's bytes
  // replaced, two writes back, the same steps for every width.
  const int n = right - left;
  if (n <= 32 && left + 32 <= kWidth) {
    std::uint8_t* const p = row + left;
    const auto* const mask = reinterpret_cast<const __m128i*>(kSpan + 32 - n);
    const __m128i fill = _mm_set1_epi8(static_cast<char>(colour));
    for (int half = 0; half < 2; ++half) {
      auto* const at = reinterpret_cast<__m128i*>(p + 16 * half);
      const __m128i m = _mm_loadu_si128(mask + half);
      _mm_storeu_si128(
          at, _mm_or_si128(_mm_and_si128(m, fill), _mm_andnot_si128(m, _mm_loadu_si128(at))));
    }
    return;
  }
#endif
  FillBytes(row + left, right - left, colour);
}

// A triangle (the fourth vertex the first) has its rows in two runs: from the top vertex down
// to the middle one between the long edge and the upper short edge, below it between the long
// edge and the lower one; on the middle vertex's own row both short edges cross at its x. Every
// other edge crossing of a row lies between these two, so the spans are the ones the four
// edges give.
void FillTriangle(const std::array<Vertex, 3>& v, int top, int bottom, std::uint8_t colour,
                  PixelFrame& frame) {
  // Vertex k starts edge k (k → k + 1); the edge opposite vertex k is edge k + 1.
  int hi = 0, lo = 0;
  for (int k = 1; k < 3; ++k) {
    if (v[static_cast<std::size_t>(k)].y < v[static_cast<std::size_t>(hi)].y) hi = k;
    if (v[static_cast<std::size_t>(k)].y >= v[static_cast<std::size_t>(lo)].y) lo = k;
  }
  if (hi == lo) lo = (hi + 1) % 3;  // all on one row: every edge is horizontal
  const int mid = 3 - hi - lo;
  const Vertex& t = v[static_cast<std::size_t>(hi)];
  const Vertex& m = v[static_cast<std::size_t>(mid)];
  const Vertex& b = v[static_cast<std::size_t>(lo)];
  if (t.y == b.y) return;
  const auto edge = [&v](int k) -> std::array<Vertex, 2> {
    return {v[static_cast<std::size_t>(k % 3)], v[static_cast<std::size_t>((k + 1) % 3)]};
  };
  const auto [long_a, long_b] = edge(mid + 1);
  const auto [upper_a, upper_b] = edge(lo + 1);
  const auto [lower_a, lower_b] = edge(hi + 1);

  const int first = std::max(t.y, top);
  const int last = std::min(b.y, bottom);
  EdgeStepper long_edge(long_a, long_b, first, last);
  std::uint8_t* row = frame.data() + first * kWidth;
  int y = first;
  // The rows from y to half_last between the long edge and one short edge.
  const auto fill_half = [&](Vertex a, Vertex b, int half_last) {
    if (y > half_last) return;
    EdgeStepper short_edge(a, b, y, half_last);
    for (; y <= half_last; ++y, row += kWidth) {
      const int xa = long_edge.Next();
      const int xb = short_edge.Next();
      FillRow(row, std::min(xa, xb), std::max(xa, xb), colour);
    }
  };
  fill_half(upper_a, upper_b, std::min(m.y - 1, last));
  if (y == m.y && y <= last) {
    const int xa = long_edge.Next();
    FillRow(row, std::min(xa, m.x), std::max(xa, m.x), colour);
    ++y;
    row += kWidth;
  }
  fill_half(lower_a, lower_b, last);
}

#if defined(VEK_FILL_AVX2)
// A triangle whose vertices all lie at 0 ≤ x ≤ 287 and 0 ≤ y < 1024 (every triangle the
// renderer draws), eight rows at a time in the lanes of 32-byte registers, without a branch
// per row or per edge.
//
// An edge a→b crosses row y at a.x + sign(b.x − a.x) · ⌊s · |b.x − a.x| / rise⌋ with
// s = |y − a.y| ≤ rise = |b.y − a.y| < 1024, as the truncating division gives it. In floats:
// s · run is a whole number below 2^19, so exact; times inv = fl(1 / rise) it is off the
// quotient Q = s · run / rise < 512 by less than 2^−13 (two roundings of at most 2^−24
// each), and adding 2^−12 rounds by at most 2^−16 more. A whole Q so becomes Q plus less
// than a half; any other Q lies at least 1 / rise > 2^−10 from the whole numbers on both
// sides, so truncating the sum gives ⌊Q⌋ exactly in every case.
struct EdgeLanes {
  __m256 ax, ay, run, inv, sign;
};

// fl(1 / rise) for rise 1…1023 (the division rounded as at run time), and 0 for a horizontal
// edge, which so gives a.x on every row.
struct InverseRises {
  std::array<float, 1024> of{};
  constexpr InverseRises() {
    for (std::size_t r = 1; r < of.size(); ++r) of[r] = 1.0f / static_cast<float>(r);
  }
};
constexpr InverseRises kInverseRises;

// The edge a→b.
__attribute__((target("avx2"), always_inline)) inline EdgeLanes EdgeOf(const Vertex& a,
                                                                       const Vertex& b) {
  const int run = b.x - a.x;
  const float inv = kInverseRises.of[static_cast<std::size_t>(std::abs(b.y - a.y))];
  return {_mm256_set1_ps(static_cast<float>(a.x)), _mm256_set1_ps(static_cast<float>(a.y)),
          _mm256_set1_ps(static_cast<float>(std::abs(run))), _mm256_set1_ps(inv),
          _mm256_castsi256_ps(
              _mm256_set1_epi32(static_cast<int>(static_cast<unsigned>(run) & 0x80000000u)))};
}

__attribute__((target("avx2"), always_inline)) inline __m256 CrossingsOf(const EdgeLanes& e,
                                                                         __m256 rows) {
  const __m256 sign_bit = _mm256_set1_ps(-0.0f);
  const __m256 s = _mm256_andnot_ps(sign_bit, _mm256_sub_ps(rows, e.ay));
  const __m256 quotient =
      _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(s, e.run), e.inv), _mm256_set1_ps(1.0f / 4096.0f));
  const __m256 whole = _mm256_round_ps(quotient, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  return _mm256_add_ps(e.ax, _mm256_xor_ps(whole, e.sign));
}

// The rows as FillTriangle fills them: from the top vertex t to the bottom one b the long
// edge t–b bounds one side, the short edge t–m the other down to the middle vertex's row and
// m–b below it (on m's row both give m.x). Each edge runs from the vertex before the other in
// the order 1, 2, 3, as the quad fill's edges do.
__attribute__((target("avx2"), always_inline)) inline void FillSmallTriangle(
    const std::array<Vertex, 3>& v, std::uint8_t colour, PixelFrame& frame) {
  // The three vertices ordered by row, without a branch: each as 4 y + its number, the
  // least, the greatest and what is left of the sum. (Vertices on one row may come in either
  // order: the spans are the same.)
  const int k0 = v[0].y * 4, k1 = v[1].y * 4 + 1, k2 = v[2].y * 4 + 2;
  const int lowest = std::min({k0, k1, k2}), highest = std::max({k0, k1, k2});
  const int top = lowest & 3, bot = highest & 3, mid = 3 - top - bot;
  const Vertex& t = v[static_cast<std::size_t>(top)];
  const Vertex& m = v[static_cast<std::size_t>(mid)];
  const Vertex& b = v[static_cast<std::size_t>(bot)];
  if (t.y == b.y) return;  // every edge horizontal: no crossing anywhere
  const int first = t.y;
  const int last = std::min(b.y, kHeight - 1);
  if (first > last) return;

  // The edge between vertices p and q starts at the one the other follows in 0, 1, 2, 0: p
  // when q − p is 1 or −2. Picked with masks, as the orientation of a triangle is anyone's
  // guess.
  const auto start_of = [](int p, int q) {
    const int other = -static_cast<int>(q - p != 1 && q - p != -2);
    return p ^ ((p ^ q) & other);
  };
  const auto edge = [&start_of](int p, int q) {
    const int a = start_of(p, q);
    return std::array<std::size_t, 2>{static_cast<std::size_t>(a),
                                      static_cast<std::size_t>(p + q - a)};
  };
  const auto [long_a, long_b] = edge(top, bot);
  const auto [lower_a, lower_b] = edge(mid, bot);
  // A horizontal upper edge is asked only on m's row, where it must give m.x: it is taken
  // from m.
  const auto [up_a, up_b] = edge(top, mid);
  const int flat = -static_cast<int>(t.y == m.y);
  const auto upper_a = static_cast<std::size_t>((static_cast<int>(up_a) & ~flat) | (mid & flat));
  const auto upper_b = static_cast<std::size_t>((static_cast<int>(up_b) & ~flat) | (top & flat));
  const EdgeLanes long_edge = EdgeOf(v[long_a], v[long_b]);
  const EdgeLanes lower = EdgeOf(v[lower_a], v[lower_b]);
  const EdgeLanes upper = EdgeOf(v[upper_a], v[upper_b]);
  const __m256 mid_row = _mm256_set1_ps(static_cast<float>(m.y));
  const __m256 lane = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);

  const __m256i fill = _mm256_set1_epi8(static_cast<char>(colour));
  std::uint8_t* row = frame.data() + first * kWidth;
  for (int y = first; y <= last; y += 8) {
    const __m256 rows = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(y)), lane);
    const __m256 x_long = CrossingsOf(long_edge, rows);
    const __m256 x_short = _mm256_blendv_ps(CrossingsOf(lower, rows), CrossingsOf(upper, rows),
                                            _mm256_cmp_ps(rows, mid_row, _CMP_LE_OQ));
    alignas(32) std::int32_t left[8], width[8];
    const __m256i l = _mm256_cvttps_epi32(_mm256_min_ps(x_long, x_short));
    const __m256i r = _mm256_cvttps_epi32(_mm256_max_ps(x_long, x_short));
    _mm256_store_si256(reinterpret_cast<__m256i*>(left), l);
    _mm256_store_si256(reinterpret_cast<__m256i*>(width), _mm256_sub_epi32(r, l));
    const int rows_here = std::min(8, last - y + 1);
    for (int k = 0; k < rows_here; ++k, row += kWidth) {
      // left ≤ 287, so the 32 bytes from it lie on the row.
      std::uint8_t* const p = row + left[k];
      const int n = width[k];
      if (n > 32) [[unlikely]] {
        FillWideSpan(p, n, colour);
        continue;
      }
      const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kSpan + 32 - n));
      auto* const at = reinterpret_cast<__m256i*>(p);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), fill, mask));
    }
  }
}

bool OnSmallTriangleRange(const std::array<Vertex, 3>& v) {
  return std::all_of(v.begin(), v.end(), [](const Vertex& p) {
    return static_cast<unsigned>(p.x) <= 287 && static_cast<unsigned>(p.y) < 1024;
  });
}

// The renderer's triangles in one loop, each small one filled in line.
__attribute__((target("avx2"))) void FillTrianglesAvx2(std::span<const ScreenTriangle> triangles,
                                                       PixelFrame& frame) {
  for (const ScreenTriangle& t : triangles) {
    const std::array<Vertex, 3> corners = {{{t.x1, t.y1}, {t.x2, t.y2}, {t.x3, t.y3}}};
    if (OnSmallTriangleRange(corners)) {
      FillSmallTriangle(corners, t.colour, frame);
    } else {
      FillQuad(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, t.x1, t.y1, t.colour, frame);
    }
  }
}
#endif

}  // namespace

void FillQuad(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t x3,
              std::int16_t y3, std::int16_t x4, std::int16_t y4, std::uint8_t colour,
              PixelFrame& frame) {
  const int top = std::max<int>(std::min({y1, y2, y3, y4}), 0);
  const int bottom = std::min<int>(std::max({y1, y2, y3, y4}), kHeight - 1);
  if (top > kHeight - 1 || bottom < 0 || top > bottom) return;

  // An upright rectangle (as DrawRect gives it): its two sides cross every row at x1 and x2
  // and its top and bottom are horizontal, so every row has the same span; all on one row,
  // it has no crossing at all.
  if (x4 == x1 && x3 == x2 && y2 == y1 && y4 == y3) {
    if (y1 == y3) return;
    std::uint8_t* row = frame.data() + top * kWidth;
    for (int y = top; y <= bottom; ++y, row += kWidth) {
      FillRow(row, std::min(x1, x2), std::max(x1, x2), colour);
    }
    return;
  }

  if (x4 == x1 && y4 == y1) {
    FillTriangle({{{x1, y1}, {x2, y2}, {x3, y3}}}, top, bottom, colour, frame);
    return;
  }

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
    if (first <= last)
      steppers[static_cast<std::size_t>(active++)] = EdgeStepper(a, b, first, last);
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
    const int run_end =
        next_vertex < vertex_rows.size() ? std::min(vertex_rows[next_vertex] - 1, bottom) : bottom;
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

void FillTriangles(std::span<const ScreenTriangle> triangles, PixelFrame& frame) {
#if defined(VEK_FILL_AVX2)
  if (__builtin_cpu_supports("avx2")) {
    FillTrianglesAvx2(triangles, frame);
    return;
  }
#endif
  for (const ScreenTriangle& t : triangles)
    FillQuad(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, t.x1, t.y1, t.colour, frame);
}

}  // namespace screen
