// The exchange sort that orders the drawing positions, far to near, in a faster form that
// gives the same order for every input, equal keys included.
#pragma once

#include <array>
#include <cstdint>

#include "render/pick_tables.h"

namespace render {

// Keys of positions 1…count (at most 255): −(Z1 + Z2 + Z3), the whole numerator of the depth
// key, which orders the positions exactly as the key −(Z1 + Z2 + Z3) / 3 does.
using DepthKeys = std::array<std::int32_t, 256>;

// Sorts positions 1…count, largest key first, moving each position's key and DepthOrder entry,
// exactly as this exchange procedure does:
//   for i = 1…count, for j = i + 1…count: if key(i) < key(j), exchange positions i and j.
// Pass i carries the key at i along j and takes every key greater than all it has met: on the
// chain of those new maxima each position receives the key before it, and i the last. Here a
// pass finds each next link with a vector compare against the key in hand and makes only that
// chain's moves.
//
// The work is done by the fastest unit the processor has; a test can ask for the others.
enum class SortUnit { kFastest, kVector, kScalar };
void ExchangeSort(int count, DepthKeys& keys, DepthTable& order,
                  SortUnit unit = SortUnit::kFastest);

}  // namespace render
