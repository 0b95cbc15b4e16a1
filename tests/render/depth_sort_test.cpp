// The fast exchange sort against the procedure as written, on random key arrays full of ties:
// the same DepthOrder and the same keys at every position, for every input.
#include "render/depth_sort.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// for i = 1…n, for j = i + 1…n: if key(i) < key(j), exchange positions i and j; the keys are
// the depth keys themselves, −(Z1 + Z2 + Z3) / 3.
void WrittenExchangeSort(int n, std::array<double, 256>& key, render::DepthTable& order) {
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (key[static_cast<std::size_t>(i)] < key[static_cast<std::size_t>(j)]) {
        std::swap(key[static_cast<std::size_t>(i)], key[static_cast<std::size_t>(j)]);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
      }
    }
  }
}

// n keys, z sums drawn from a few values (many ties) or a wide range, in runs that rise or fall
// now and then as a spinning model's do.
void RandomSums(std::mt19937& rng, int n, std::array<int, 256>& sum) {
  const unsigned kind = rng() % 4;
  const int spread = kind == 0 ? 2 : kind == 1 ? 8 : kind == 2 ? 60 : 200000;
  int run = 0;
  for (int p = 1; p <= n; ++p) {
    if (rng() % 3 == 0) {
      sum[static_cast<std::size_t>(p)] = static_cast<int>(rng() % (2 * spread + 1)) - spread;
    } else {
      run += static_cast<int>(rng() % 3) - 1;
      sum[static_cast<std::size_t>(p)] = std::clamp(run, -spread, spread);
    }
  }
}

void ExpectSameAsWritten(int n, const std::array<int, 256>& sum, int case_number,
                         render::SortUnit unit = render::SortUnit::kFastest) {
  std::array<double, 256> want_key{};
  render::DepthKeys got_key{};
  render::DepthTable want_order = render::IdentityDepthOrder();
  render::DepthTable got_order = render::IdentityDepthOrder();
  for (int p = 1; p <= n; ++p) {
    const int s = sum[static_cast<std::size_t>(p)];
    want_key[static_cast<std::size_t>(p)] = -s / 3.0;
    got_key[static_cast<std::size_t>(p)] = -s;
  }
  WrittenExchangeSort(n, want_key, want_order);
  render::ExchangeSort(n, got_key, got_order, unit);
  ASSERT_EQ(got_order, want_order) << "case " << case_number << ", " << n << " keys";
  for (int p = 1; p <= n; ++p) {
    ASSERT_EQ(got_key[static_cast<std::size_t>(p)] / 3.0, want_key[static_cast<std::size_t>(p)])
        << "case " << case_number << ", position " << p;
  }
}

TEST(DepthSortTest, GivesTheWrittenOrderOnRandomKeysWithTies) {
  std::mt19937 rng(4242);
  std::array<int, 256> sum{};
  // Mostly short arrays, where every lane of the pipeline starts and ends near the others, and a
  // share of long ones up to the renderer's 255 positions.
  for (int c = 0; c < 300000; ++c) {
    const int n = c % 100 == 0 ? 200 + static_cast<int>(rng() % 56) : static_cast<int>(rng() % 40);
    RandomSums(rng, n, sum);
    ExpectSameAsWritten(n, sum, c);
  }
}

TEST(DepthSortTest, EdgeArrays) {
  std::array<int, 256> sum{};
  for (const int n : {0, 1, 2, 15, 16, 17, 31, 32, 33, 254, 255}) {
    for (int shape = 0; shape < 4; ++shape) {
      for (int p = 1; p <= n; ++p) {
        sum[static_cast<std::size_t>(p)] = shape == 0   ? 0       // all equal
                                           : shape == 1 ? p       // rising keys: falling sums
                                           : shape == 2 ? -p      // rising sums
                                                        : p % 2;  // two values, alternating
      }
      ExpectSameAsWritten(n, sum, shape);
    }
  }
}

// The processor picks one unit; every other one a machine may lack is checked here too, on
// lengths spread over the whole range.
TEST(DepthSortTest, EveryUnitGivesTheWrittenOrder) {
  std::mt19937 rng(77);
  std::array<int, 256> sum{};
  for (const auto unit : {render::SortUnit::kVector, render::SortUnit::kScalar}) {
    for (int c = 0; c < 20000; ++c) {
      const int n = static_cast<int>(rng() % 256);
      RandomSums(rng, n, sum);
      ExpectSameAsWritten(n, sum, c, unit);
    }
  }
}

}  // namespace
