// Area-averaged scaling of a picture to the screen, one separable box filter with fractional
// edges, then the colour reduction.
#include "import/picture_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "import/colour_quantizer.h"
#include "platform/pixel_frame.h"

namespace import {
namespace {

constexpr int kScreenWidth = platform::kFrameWidth;
constexpr int kScreenHeight = platform::kFrameHeight;

double FitScale(const WholePicture& p) {
  if (p.width <= 0 || p.height <= 0) return 1;
  return std::min({1.0, static_cast<double>(kScreenWidth) / p.width,
                   static_cast<double>(kScreenHeight) / p.height});
}

int Steps(const WholePicture& p) {
  const double fit = FitScale(p);
  if (fit >= 1) return 0;
  // Half-octaves from the fit up to the own size, the last one shorter.
  return static_cast<int>(std::ceil(2 * std::log2(1 / fit) - 1e-9));
}

int ShownSize(int size, double scale) {
  return std::max(1, static_cast<int>(std::floor(size * scale + 1e-6)));
}

// The picture's pixels under each shown pixel from..from+count−1 along one axis, with the
// share of each that the shown pixel covers (the shares add up to 1).
struct Tap {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Tap> Taps(int size, int shown, int from, int count) {
  std::vector<Tap> taps(static_cast<std::size_t>(count));
  const double ratio = static_cast<double>(size) / shown;
  for (int i = 0; i < count; ++i) {
    const double a = (from + i) * ratio;
    const double b = std::min<double>(size, (from + i + 1) * ratio);
    Tap& t = taps[static_cast<std::size_t>(i)];
    t.first = std::min(size - 1, static_cast<int>(std::floor(a)));
    for (int s = t.first; s < size && s < b; ++s) {
      const double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
      if (w > 0) t.weights.push_back(static_cast<float>(w / (b - a)));
    }
    if (t.weights.empty()) t.weights.push_back(1);
  }
  return taps;
}

Rgb ColourOf(const WholePicture& p, std::size_t at) {
  if (!p.indexed) return p.colours[at];
  const std::uint8_t i = p.indices[at];
  return i < p.palette.size() ? p.palette[i] : Rgb{};
}

std::uint8_t Rounded(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void Place(int width, int height, const std::vector<std::uint8_t>& indices,
           const std::vector<Rgb>& palette, ScreenPicture& screen) {
  screen = ScreenPicture{};
  screen.width = width;
  screen.height = height;
  screen.colour_count = static_cast<int>(palette.size());
  // The DAC keeps 6 bits; a GIF's colour table is divided the same way.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    screen.palette[i] = {static_cast<std::uint8_t>(palette[i].red / 4),
                         static_cast<std::uint8_t>(palette[i].green / 4),
                         static_cast<std::uint8_t>(palette[i].blue / 4)};
  }
  for (int y = 0; y < height; ++y) {
    std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                screen.frame.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth);
  }
}

int Clamped(int value, int shown, int screen) {
  return std::clamp(value, 0, std::max(0, shown - screen));
}

// Shown pixels per picture pixel at a step: the fit (the smaller of 320 and 200 over the
// picture's width and height) times √2 a step, the last step 1; 1 when the picture fits.
double ViewScale(const WholePicture& picture, int step) {
  const int steps = Steps(picture);
  if (steps == 0 || step >= steps) return 1;
  return FitScale(picture) * std::pow(2.0, std::max(step, 0) / 2.0);
}

// The size of the whole picture at a step, in shown pixels.
int ShownWidthAt(const WholePicture& picture, int step) {
  return ShownSize(picture.width, ViewScale(picture, step));
}

int ShownHeightAt(const WholePicture& picture, int step) {
  return ShownSize(picture.height, ViewScale(picture, step));
}

}  // namespace

PictureView FittedView(const WholePicture& picture) {
  PictureView view;
  view.steps = Steps(picture);
  return view;
}

bool ZoomView(const WholePicture& picture, int change, int centre_x, int centre_y,
              PictureView& view) {
  const int step = view.step + change;
  if (step < 0 || step > view.steps || change == 0) return false;
  const double ratio = ViewScale(picture, step) / ViewScale(picture, view.step);
  const auto keep = [&](int offset, int centre, int shown, int screen) {
    const double point = (offset + centre + 0.5) * ratio;
    return Clamped(static_cast<int>(std::lround(point - centre - 0.5)), shown, screen);
  };
  view.left = keep(view.left, centre_x, ShownWidthAt(picture, step), kScreenWidth);
  view.top = keep(view.top, centre_y, ShownHeightAt(picture, step), kScreenHeight);
  view.step = step;
  return true;
}

void ShowPicture(const WholePicture& picture, const PictureView& view, ScreenPicture& screen) {
  const int shown_w = ShownWidthAt(picture, view.step);
  const int shown_h = ShownHeightAt(picture, view.step);
  const int left = Clamped(view.left, shown_w, kScreenWidth);
  const int top = Clamped(view.top, shown_h, kScreenHeight);
  const int width = std::min(kScreenWidth, shown_w - left);
  const int height = std::min(kScreenHeight, shown_h - top);
  const auto pw = static_cast<std::size_t>(picture.width);

  if (shown_w == picture.width && shown_h == picture.height && picture.indexed) {
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < height; ++y) {
      const std::size_t row =
          static_cast<std::size_t>(top + y) * pw + static_cast<std::size_t>(left);
      indices.insert(indices.end(), picture.indices.begin() + static_cast<std::ptrdiff_t>(row),
                     picture.indices.begin() + static_cast<std::ptrdiff_t>(row) + width);
    }
    Place(width, height, indices, picture.palette, screen);
    return;
  }

  const std::vector<Tap> columns = Taps(picture.width, shown_w, left, width);
  const std::vector<Tap> rows = Taps(picture.height, shown_h, top, height);
  std::vector<Rgb> colours;
  colours.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // One shown row at a time: the picture's rows under it, each first averaged across the
  // columns.
  std::vector<float> line(3 * static_cast<std::size_t>(width));
  for (const Tap& row : rows) {
    std::fill(line.begin(), line.end(), 0.0f);
    for (std::size_t r = 0; r < row.weights.size(); ++r) {
      const std::size_t base = static_cast<std::size_t>(row.first + static_cast<int>(r)) * pw;
      const float wy = row.weights[r];
      for (std::size_t x = 0; x < columns.size(); ++x) {
        const Tap& column = columns[x];
        for (std::size_t c = 0; c < column.weights.size(); ++c) {
          const Rgb p = ColourOf(picture, base + static_cast<std::size_t>(column.first) + c);
          const float w = wy * column.weights[c];
          line[3 * x] += w * p.red;
          line[3 * x + 1] += w * p.green;
          line[3 * x + 2] += w * p.blue;
        }
      }
    }
    for (std::size_t x = 0; x < columns.size(); ++x) {
      colours.push_back({Rounded(line[3 * x]), Rounded(line[3 * x + 1]), Rounded(line[3 * x + 2])});
    }
  }
  const QuantizedPicture reduced = QuantizeColours(colours, kReducedColours);
  Place(width, height, reduced.indices, reduced.palette, screen);
}

}  // namespace import
