// Thirty-two passes of the exchange procedure at once, as a pipeline across the lanes of two
// vectors: lane l runs pass i0 + l and hands every position it has finished to lane l + 1 one
// step later, so each step makes thirty-two of the procedure's compare-and-exchange moves. A lane
// takes the position a pass starts at as its key in hand; from then on, for each position that
// arrives, it keeps the greater key (a strictly greater one replaces it) and passes the other
// on, the position's DepthOrder entry going with its key. Keys are replaced by their ranks
// among the distinct keys first, which keeps every comparison, ties included, and fits a byte.
#include "render/depth_sort.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace render {
namespace {

constexpr int kLanes = 16;
// Positions 1…255, then room for the zeros fed after the last position.
using Column = std::array<std::uint8_t, 256 + 4 * kLanes>;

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

// One sixteen-lane stage of the pipeline: the lanes of passes first + base … first + base + 15.
// Lane l handles position first + t − (base + l) at step t and takes its own start, position
// first + base + l, at step 2 (base + l); its first lane takes what the stage before passed on.
struct Stage {
  __m128i start_steps;
  __m128i held = _mm_setzero_si128(), held_order = _mm_setzero_si128();
  __m128i out = _mm_setzero_si128(), out_order = _mm_setzero_si128();

  explicit Stage(int base)
      : start_steps(
            _mm_add_epi8(_mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30),
                         _mm_set1_epi8(static_cast<char>(2 * base)))) {}

  // One step, with the key and entry that arrive at the first lane; the step counter
  // saturates, so it never matches a start step again.
  void Step(__m128i step, std::uint8_t key, std::uint8_t entry) {
    const __m128i in = _mm_or_si128(_mm_slli_si128(out, 1), _mm_cvtsi32_si128(key));
    const __m128i in_order = _mm_or_si128(_mm_slli_si128(out_order, 1), _mm_cvtsi32_si128(entry));
    const __m128i starts = _mm_cmpeq_epi8(start_steps, step);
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
  }
};

// Passes first…first + 31 (those up to count) over positions first…count, as two stages of
// sixteen lanes: the second stage's recurrence is its own, fed from the first stage's last lane
// of the step before, so the two run side by side. Ranks are 1 or more, so the zeros fed after
// the last position never replace a key in hand.
void ThirtyTwoPasses(int first, int count, Column& rank, Column& order) {
  const __m128i one = _mm_set1_epi8(1);
  __m128i step = _mm_setzero_si128();
  Stage a(0), b(kLanes);
  const int last_step = count - first + (2 * kLanes - 1);
  for (int t = 0; t <= last_step; ++t) {
    const auto fed = static_cast<std::size_t>(first + t);
    const std::uint8_t passed = TopLane(a.out), passed_order = TopLane(a.out_order);
    a.Step(step, rank[fed], order[fed]);
    b.Step(step, passed, passed_order);
    step = _mm_adds_epu8(step, one);
    // The last lane's position has been through all thirty-two passes.
    if (t >= 4 * kLanes - 1) {
      const auto done = static_cast<std::size_t>(first + t - (2 * kLanes - 1));
      rank[done] = TopLane(b.out);
      order[done] = TopLane(b.out_order);
    }
  }
  alignas(16) std::uint8_t keys[2 * kLanes], orders[2 * kLanes];
  _mm_store_si128(reinterpret_cast<__m128i*>(keys), a.held);
  _mm_store_si128(reinterpret_cast<__m128i*>(keys + kLanes), b.held);
  _mm_store_si128(reinterpret_cast<__m128i*>(orders), a.held_order);
  _mm_store_si128(reinterpret_cast<__m128i*>(orders + kLanes), b.held_order);
  for (int l = 0; l < 2 * kLanes && first + l <= count; ++l) {
    rank[static_cast<std::size_t>(first + l)] = keys[l];
    order[static_cast<std::size_t>(first + l)] = orders[l];
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VEK_SORT_AVX2 1
// The same thirty-two passes in one 32-lane register, for processors with AVX2 (chosen at run
// time). Shifting bytes across the register's two halves is slow, so the hand-on from lane 15 to
// lane 16 takes one step more, as if an idle lane stood between them: lane 16 + l handles
// position first + t − (17 + l) at step t and takes its start at step 33 + 2l, and the per-step
// chain of each key is a shift within the halves and a compare.
__attribute__((target("avx2"))) inline __m256i HandOn(__m256i last, __m256i before_last,
                                                      const std::uint8_t* first_lane) {
  // Lane 15 of the step before last goes to the top of the upper half and the new key to the
  // top of the lower one; shifting them in below the last step's lanes takes one instruction
  // on the chain from step to step. The new key is the first of sixteen bytes read from its
  // column, moved to the top (the rest fall out of the shift unused).
  const __m256i fed = _mm256_castsi128_si256(
      _mm_bslli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first_lane)), 15));
  return _mm256_alignr_epi8(last, _mm256_permute2x128_si256(before_last, fed, 0x02), 15);
}

__attribute__((target("avx2"))) void ThirtyTwoPassesAvx2(int first, int count, Column& rank,
                                                         Column& order) {
  const __m256i start_steps =
      _mm256_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 33, 35, 37, 39,
                       41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63);
  const __m256i one = _mm256_set1_epi8(1);
  __m256i step = _mm256_setzero_si256();
  __m256i held = _mm256_setzero_si256(), held_order = _mm256_setzero_si256();
  __m256i out = _mm256_setzero_si256(), out_order = _mm256_setzero_si256();
  __m256i out_before = out, out_order_before = out_order;  // of the step before last
  const int last_step = count - first + 2 * kLanes;
  for (int t = 0; t <= last_step; ++t) {
    const auto fed = static_cast<std::size_t>(first + t);
    // The sixteen bytes from the one fed stay within the column: at most the last step's
    // count + 32 plus 15.
    const __m256i in = HandOn(out, out_before, &rank[fed]);
    const __m256i in_order = HandOn(out_order, out_order_before, &order[fed]);
    out_before = out;
    out_order_before = out_order;
    const __m256i starts = _mm256_cmpeq_epi8(start_steps, step);
    step = _mm256_adds_epu8(step, one);
    const __m256i before = _mm256_andnot_si256(starts, held);
    held = _mm256_max_epu8(in, before);
    out = _mm256_min_epu8(in, before);
    const __m256i kept = _mm256_cmpeq_epi8(held, before);
    out_order = _mm256_blendv_epi8(held_order, in_order, kept);
    held_order = _mm256_blendv_epi8(in_order, held_order, kept);
    // The last lane, a pipeline of thirty-three with the idle one, finished this position.
    if (t >= 4 * kLanes) {
      const auto done = static_cast<std::size_t>(first + t - 2 * kLanes);
      rank[done] = static_cast<std::uint8_t>(_mm256_extract_epi8(out, 31));
      order[done] = static_cast<std::uint8_t>(_mm256_extract_epi8(out_order, 31));
    }
  }
  alignas(32) std::uint8_t keys[2 * kLanes], orders[2 * kLanes];
  _mm256_store_si256(reinterpret_cast<__m256i*>(keys), held);
  _mm256_store_si256(reinterpret_cast<__m256i*>(orders), held_order);
  for (int l = 0; l < 2 * kLanes && first + l <= count; ++l) {
    rank[static_cast<std::size_t>(first + l)] = keys[l];
    order[static_cast<std::size_t>(first + l)] = orders[l];
  }
}
#endif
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
    // Without a branch, which would guess wrong at nearly every key: every value is written
    // to the next free slot and kept only if it is a key (at most 255 are), and every entry
    // takes the count so far, which is the rank where the value is a key.
    std::size_t distinct = 0;
    for (std::size_t v = 0; v < span; ++v) {
      values[distinct] = base + static_cast<std::int32_t>(v);
      distinct += id[v];
      id[v] = static_cast<std::uint8_t>(distinct);
    }
    for (int p = 1; p <= count; ++p) {
      rank[static_cast<std::size_t>(p)] =
          id[static_cast<std::size_t>(keys[static_cast<std::size_t>(p)] - base)];
    }
    return static_cast<int>(distinct);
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

// Every pass over the ranks, on the unit asked for where the processor has it.
void Passes([[maybe_unused]] SortUnit unit, int count, Column& rank, Column& order) {
#if defined(VEK_SORT_AVX2)
  if (unit == SortUnit::kFastest && __builtin_cpu_supports("avx2")) {
    for (int first = 1; first <= count; first += 2 * kLanes)
      ThirtyTwoPassesAvx2(first, count, rank, order);
    return;
  }
#endif
#if defined(__SSE2__)
  if (unit != SortUnit::kScalar) {
    for (int first = 1; first <= count; first += 2 * kLanes)
      ThirtyTwoPasses(first, count, rank, order);
    return;
  }
#endif
  WrittenPasses(count, rank, order);
}

}  // namespace

void ExchangeSort(int count, DepthKeys& keys, DepthTable& order, SortUnit unit) {
  count = std::clamp(count, 0, 255);
  if (count < 2) return;
  Column rank{}, moved{};
  DepthKeys values;
  Ranks(count, keys, values, rank);
  for (int p = 1; p <= count; ++p)
    moved[static_cast<std::size_t>(p)] = order[static_cast<std::size_t>(p)];
  Passes(unit, count, rank, moved);
  for (int p = 1; p <= count; ++p) {
    keys[static_cast<std::size_t>(p)] = values[rank[static_cast<std::size_t>(p)] - 1u];
    order[static_cast<std::size_t>(p)] = moved[static_cast<std::size_t>(p)];
  }
}

}  // namespace render
