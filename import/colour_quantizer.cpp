// Wu's colour quantizer ("Efficient statistical computations for optimal color quantization",
// Graphics Gems II) on a 32×32×32 histogram, followed by k-means refinement on the exact
// colours. Wu's cuts give a good start cheaply; the refinement moves each colour to the mean of
// the pixels that end up nearest to it, which the 5-bit boxes cannot see.
#include "import/colour_quantizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <vector>

namespace import {
namespace {

constexpr int kSide = 33;  // 32 cells a component and the zero plane of the running sums
constexpr int kKMeansRounds = 4;

std::size_t Cell(int r, int g, int b) {
  return static_cast<std::size_t>((r * kSide + g) * kSide + b);
}

// Running sums over the histogram: entry (r, g, b) holds the sums over all cells at or below it.
struct Moments {
  std::vector<std::int64_t> weight, red, green, blue;
  std::vector<double> square;  // sum of r² + g² + b²

  Moments()
      : weight(kSide * kSide * kSide),
        red(weight.size()),
        green(weight.size()),
        blue(weight.size()),
        square(weight.size()) {}
};

// A box of cells: lower bounds exclusive, upper bounds inclusive.
struct Box {
  std::array<int, 3> lower{0, 0, 0};
  std::array<int, 3> upper{kSide - 1, kSide - 1, kSide - 1};
  int Volume() const {
    return (upper[0] - lower[0]) * (upper[1] - lower[1]) * (upper[2] - lower[2]);
  }
};

template <typename T>
T Volume(const Box& b, const std::vector<T>& m) {
  const int r0 = b.lower[0], r1 = b.upper[0];
  const int g0 = b.lower[1], g1 = b.upper[1];
  const int b0 = b.lower[2], b1 = b.upper[2];
  return m[Cell(r1, g1, b1)] - m[Cell(r1, g1, b0)] - m[Cell(r1, g0, b1)] + m[Cell(r1, g0, b0)] -
         m[Cell(r0, g1, b1)] + m[Cell(r0, g1, b0)] + m[Cell(r0, g0, b1)] - m[Cell(r0, g0, b0)];
}

// The sum over the box's face at position along axis (the slab from the box's lower bound up to
// position is Top(position) − Top(lower)).
std::int64_t Top(const Box& b, int axis, int position, const std::vector<std::int64_t>& m) {
  Box face = b;
  face.upper[static_cast<std::size_t>(axis)] = position;
  face.lower[static_cast<std::size_t>(axis)] = 0;
  return Volume(face, m);
}

struct Sums {
  std::int64_t weight = 0, red = 0, green = 0, blue = 0;
};

Sums BoxSums(const Box& b, const Moments& m) {
  return {Volume(b, m.weight), Volume(b, m.red), Volume(b, m.green), Volume(b, m.blue)};
}

double Spread(const Sums& s) {
  if (s.weight == 0) return 0;
  const double r = static_cast<double>(s.red), g = static_cast<double>(s.green),
               b = static_cast<double>(s.blue);
  return (r * r + g * g + b * b) / static_cast<double>(s.weight);
}

double Variance(const Box& b, const Moments& m) {
  return Volume(b, m.square) - Spread(BoxSums(b, m));
}

// The cut along axis that leaves the two halves with the least total variance, that is the most
// Spread; -1 when no cut leaves pixels on both sides.
double BestCut(const Box& b, int axis, const Sums& whole, const Moments& m, int& cut) {
  const auto a = static_cast<std::size_t>(axis);
  const Sums base{Top(b, axis, b.lower[a], m.weight), Top(b, axis, b.lower[a], m.red),
                  Top(b, axis, b.lower[a], m.green), Top(b, axis, b.lower[a], m.blue)};
  double best = 0;
  cut = -1;
  for (int i = b.lower[a] + 1; i < b.upper[a]; ++i) {
    const Sums half{Top(b, axis, i, m.weight) - base.weight, Top(b, axis, i, m.red) - base.red,
                    Top(b, axis, i, m.green) - base.green, Top(b, axis, i, m.blue) - base.blue};
    const Sums rest{whole.weight - half.weight, whole.red - half.red, whole.green - half.green,
                    whole.blue - half.blue};
    if (half.weight == 0 || rest.weight == 0) continue;
    const double value = Spread(half) + Spread(rest);
    if (value > best) {
      best = value;
      cut = i;
    }
  }
  return best;
}

bool Split(Box& box, Box& other, const Moments& m) {
  const Sums whole = BoxSums(box, m);
  std::array<int, 3> cuts{};
  std::array<double, 3> values{};
  for (int axis = 0; axis < 3; ++axis) {
    values[static_cast<std::size_t>(axis)] =
        BestCut(box, axis, whole, m, cuts[static_cast<std::size_t>(axis)]);
  }
  const auto axis =
      static_cast<std::size_t>(std::max_element(values.begin(), values.end()) - values.begin());
  if (cuts[axis] < 0) return false;
  other = box;
  other.lower[axis] = cuts[axis];
  box.upper[axis] = cuts[axis];
  return true;
}

void BuildMoments(std::span<const Rgb> pixels, Moments& m) {
  for (const Rgb& p : pixels) {
    const std::size_t c = Cell((p.red >> 3) + 1, (p.green >> 3) + 1, (p.blue >> 3) + 1);
    m.weight[c] += 1;
    m.red[c] += p.red;
    m.green[c] += p.green;
    m.blue[c] += p.blue;
    m.square[c] += p.red * p.red + p.green * p.green + p.blue * p.blue;
  }
  // Running sums along blue, then green, then red.
  for (int r = 1; r < kSide; ++r) {
    std::array<std::int64_t, kSide> aw{}, ar{}, ag{}, ab{};
    std::array<double, kSide> as{};
    for (int g = 1; g < kSide; ++g) {
      std::int64_t lw = 0, lr = 0, lg = 0, lb = 0;
      double ls = 0;
      for (int b = 1; b < kSide; ++b) {
        const std::size_t c = Cell(r, g, b);
        const std::size_t below = Cell(r - 1, g, b);
        const auto i = static_cast<std::size_t>(b);
        lw += m.weight[c];
        lr += m.red[c];
        lg += m.green[c];
        lb += m.blue[c];
        ls += m.square[c];
        aw[i] += lw;
        ar[i] += lr;
        ag[i] += lg;
        ab[i] += lb;
        as[i] += ls;
        m.weight[c] = m.weight[below] + aw[i];
        m.red[c] = m.red[below] + ar[i];
        m.green[c] = m.green[below] + ag[i];
        m.blue[c] = m.blue[below] + ab[i];
        m.square[c] = m.square[below] + as[i];
      }
    }
  }
}

std::uint8_t RoundedMean(std::int64_t sum, std::int64_t count) {
  return static_cast<std::uint8_t>((sum + count / 2) / count);
}

std::vector<Rgb> WuPalette(std::span<const Rgb> pixels, int colours) {
  Moments m;
  BuildMoments(pixels, m);
  std::vector<Box> boxes(1);
  std::vector<double> variance(1, 0.0);
  variance[0] = Variance(boxes[0], m);
  while (static_cast<int>(boxes.size()) < colours) {
    // Split the box of the largest variance; a box of one cell cannot be split.
    const auto next = static_cast<std::size_t>(std::max_element(variance.begin(), variance.end()) -
                                               variance.begin());
    if (variance[next] <= 0) break;
    Box other;
    if (!Split(boxes[next], other, m)) {
      variance[next] = 0;
      continue;
    }
    boxes.push_back(other);
    variance.push_back(0);
    variance[next] = boxes[next].Volume() > 1 ? Variance(boxes[next], m) : 0;
    variance.back() = other.Volume() > 1 ? Variance(other, m) : 0;
  }
  std::vector<Rgb> palette;
  for (const Box& b : boxes) {
    const Sums s = BoxSums(b, m);
    palette.push_back({RoundedMean(s.red, s.weight), RoundedMean(s.green, s.weight),
                       RoundedMean(s.blue, s.weight)});
  }
  return palette;
}

std::uint32_t Pack(const Rgb& c) {
  return static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 |
         c.blue;
}

Rgb Unpack(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

int Distance(const Rgb& a, const Rgb& b) {
  const int r = a.red - b.red, g = a.green - b.green, bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

std::uint8_t Nearest(const Rgb& c, const std::vector<Rgb>& palette) {
  int best = std::numeric_limits<int>::max();
  std::size_t index = 0;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int d = Distance(c, palette[i]);
    if (d < best) {
      best = d;
      index = i;
    }
  }
  return static_cast<std::uint8_t>(index);
}

struct Colour {
  std::uint32_t value;
  std::int64_t count;
};

}  // namespace

QuantizedPicture QuantizeColours(std::span<const Rgb> pixels, int max_colours) {
  max_colours = std::clamp(max_colours, 1, 256);
  QuantizedPicture out;
  if (pixels.empty()) return out;

  // The picture's own colours with their counts, in ascending order.
  std::vector<std::uint32_t> sorted;
  sorted.reserve(pixels.size());
  for (const Rgb& p : pixels) sorted.push_back(Pack(p));
  std::sort(sorted.begin(), sorted.end());
  std::vector<Colour> colours;
  for (std::uint32_t v : sorted) {
    if (colours.empty() || colours.back().value != v) {
      colours.push_back({v, 0});
    }
    ++colours.back().count;
  }

  std::vector<std::uint8_t> nearest(colours.size());
  if (colours.size() <= static_cast<std::size_t>(max_colours)) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
      out.palette.push_back(Unpack(colours[i].value));
      nearest[i] = static_cast<std::uint8_t>(i);
    }
  } else {
    out.palette = WuPalette(pixels, max_colours);
    for (int round = 0; round <= kKMeansRounds; ++round) {
      bool moved = false;
      for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint8_t n = Nearest(Unpack(colours[i].value), out.palette);
        moved = moved || n != nearest[i] || round == 0;
        nearest[i] = n;
      }
      if (!moved || round == kKMeansRounds) break;
      std::vector<Sums> sums(out.palette.size());
      for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb c = Unpack(colours[i].value);
        Sums& s = sums[nearest[i]];
        s.weight += colours[i].count;
        s.red += c.red * colours[i].count;
        s.green += c.green * colours[i].count;
        s.blue += c.blue * colours[i].count;
      }
      // A colour nobody is nearest to keeps its place.
      for (std::size_t k = 0; k < sums.size(); ++k) {
        const Sums& s = sums[k];
        if (s.weight == 0) continue;
        out.palette[k] = {RoundedMean(s.red, s.weight), RoundedMean(s.green, s.weight),
                          RoundedMean(s.blue, s.weight)};
      }
    }
  }

  out.indices.reserve(pixels.size());
  for (const Rgb& p : pixels) {
    const auto it = std::lower_bound(colours.begin(), colours.end(), Pack(p),
                                     [](const Colour& c, std::uint32_t v) { return c.value < v; });
    out.indices.push_back(nearest[static_cast<std::size_t>(it - colours.begin())]);
  }
  return out;
}

}  // namespace import
