// Sixteen passes of the exchange procedure at once, as a pipeline across the lanes of a vector:
// lane l runs pass i0 + l and hands every position it has finished to lane l + 1 one step
// later, so each step makes sixteen of the procedure's compare-and-exchange moves. A lane takes
// the position a pass starts at as its key in hand; from then on, for each position that
// arrives, it keeps the greater key (a strictly greater one replaces it) and passes the other
// on, the position's DepthOrder entry going with its key. Keys are replaced by their ranks
// among the distinct keys first, which keeps every comparison, ties included, and fits a byte.
#include "render/depth_sort.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {
namespace {

constexpr int kLanes = 16;
// Positions 1…255, then room for the zeros fed after the last position.
using Column = std::array<std::uint8_t, 256 + 2 * kLanes>;

// The exchange procedure as written, on ranks; for machines without the vector unit.
[[maybe_unused]] void WrittenPasses(int count, Column& rank, Column& order) {
  for (int i = 1; i <= count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      if (rank[static_cast<std::size_t>(i)] < rank[static_cast<std::size_t>(j)]) {
        std::swap(rank[static_cast<std::size_t>(i)], rank[static_cast<std::size_t>(j)]);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
      }
    }
  }
}

#if defined(__SSE2__)
__m128i Select(__m128i mask, __m128i if_set, __m128i if_clear) {
  return _mm_or_si128(_mm_and_si128(mask, if_set), _mm_andnot_si128(mask, if_clear));
}

std::uint8_t TopLane(__m128i v) {
  return static_cast<std::uint8_t>(_mm_extract_epi16(v, 7) >> 8);
}

// Passes first…first + 15 (those up to count) over positions first…count. Ranks are 1 or more,
// so the zeros fed after the last position never replace a key in hand.
void SixteenPasses(int first, int count, Column& rank, Column& order) {
  // Lane l handles position first + t − l at step t and takes its own start, position
  // first + l, at step 2l.
  const __m128i start_steps =
      _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  const __m128i one = _mm_set1_epi8(1);
  __m128i step = _mm_setzero_si128();
  __m128i held = _mm_setzero_si128(), held_order = _mm_setzero_si128();
  __m128i out = _mm_setzero_si128(), out_order = _mm_setzero_si128();
  const int last_step = count - first + (kLanes - 1);
  for (int t = 0; t <= last_step; ++t) {
    const auto fed = static_cast<std::size_t>(first + t);
    // Each lane takes what the lane before it passed on in the last step; lane 0 the next
    // position from the column.
    const __m128i in = _mm_or_si128(_mm_slli_si128(out, 1), _mm_cvtsi32_si128(rank[fed]));
    const __m128i in_order =
        _mm_or_si128(_mm_slli_si128(out_order, 1), _mm_cvtsi32_si128(order[fed]));
    // The step counter saturates, so it never matches a start step again.
    const __m128i starts = _mm_cmpeq_epi8(start_steps, step);
    step = _mm_adds_epu8(step, one);

    // A lane starting its pass drops what it held: every rank is at least 1, so the position
    // it starts at always replaces the 0.
    const __m128i before = _mm_andnot_si128(starts, held);
    held = _mm_max_epu8(in, before);
    out = _mm_min_epu8(in, before);
    const __m128i kept = _mm_cmpeq_epi8(held, before);  // in ≤ held: no exchange
    // The entries go the way their keys go: out keeps the arriving one unless it was taken,
    // and the one held is whichever of the two did not go out.
    const __m128i entry_out = Select(kept, in_order, held_order);
    held_order = _mm_xor_si128(_mm_xor_si128(held_order, in_order), entry_out);
    out_order = entry_out;

    // The last lane's position has been through all sixteen passes.
    if (t >= 2 * kLanes - 1) {
      const auto done = static_cast<std::size_t>(first + t - (kLanes - 1));
      rank[done] = TopLane(out);
      order[done] = TopLane(out_order);
    }
  }
  alignas(16) std::uint8_t keys[kLanes], orders[kLanes];
  _mm_store_si128(reinterpret_cast<__m128i*>(keys), held);
  _mm_store_si128(reinterpret_cast<__m128i*>(orders), held_order);
  for (int l = 0; l < kLanes && first + l <= count; ++l) {
    rank[static_cast<std::size_t>(first + l)] = keys[l];
    order[static_cast<std::size_t>(first + l)] = orders[l];
  }
}
#endif

// The distinct keys in increasing order (returning how many), and each position's rank among
// them, from 1. Keys of a model in the panes span a few hundred values, counted in a table;
// wider ones are sorted.
int Ranks(int count, const DepthKeys& keys, DepthKeys& values, Column& rank) {
  const auto first = keys.begin() + 1;
  const auto last = first + count;
  const auto [low, high] = std::minmax_element(first, last);
  constexpr std::int64_t kTableSpan = 1024;
  if (static_cast<std::int64_t>(*high) - *low < kTableSpan) {
    const std::int32_t base = *low;
    std::array<std::uint8_t, kTableSpan> id;
    const auto span = static_cast<std::size_t>(*high - base + 1);
    std::fill_n(id.begin(), span, std::uint8_t{0});
    for (auto k = first; k != last; ++k) id[static_cast<std::size_t>(*k - base)] = 1;
    int distinct = 0;
    for (std::size_t v = 0; v < span; ++v) {
      if (id[v] == 0) continue;
      values[static_cast<std::size_t>(distinct++)] = base + static_cast<std::int32_t>(v);
      id[v] = static_cast<std::uint8_t>(distinct);
    }
    for (int p = 1; p <= count; ++p) {
      rank[static_cast<std::size_t>(p)] =
          id[static_cast<std::size_t>(keys[static_cast<std::size_t>(p)] - base)];
    }
    return distinct;
  }
  const auto begin = values.begin();
  const auto end = std::copy(first, last, begin);
  std::sort(begin, end);
  const auto distinct = std::unique(begin, end);
  for (int p = 1; p <= count; ++p) {
    const auto at = std::lower_bound(begin, distinct, keys[static_cast<std::size_t>(p)]);
    rank[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(1 + (at - begin));
  }
  return static_cast<int>(distinct - begin);
}

}  // namespace

void ExchangeSort(int count, DepthKeys& keys, DepthTable& order) {
  count = std::clamp(count, 0, 255);
  if (count < 2) return;
  Column rank{}, moved{};
  DepthKeys values;
  Ranks(count, keys, values, rank);
  for (int p = 1; p <= count; ++p)
    moved[static_cast<std::size_t>(p)] = order[static_cast<std::size_t>(p)];
#if defined(__SSE2__)
  for (int first = 1; first <= count; first += kLanes) SixteenPasses(first, count, rank, moved);
#else
  WrittenPasses(count, rank, moved);
#endif
  for (int p = 1; p <= count; ++p) {
    keys[static_cast<std::size_t>(p)] = values[rank[static_cast<std::size_t>(p)] - 1u];
    order[static_cast<std::size_t>(p)] = moved[static_cast<std::size_t>(p)];
  }
}

}  // namespace render
