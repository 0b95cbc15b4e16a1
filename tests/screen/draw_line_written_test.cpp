// DrawLine against the line as it is written down (the error term deciding each step with a
// branch, every pixel through PutPixel's rule) on random lines on the frame, across its edges
// and far outside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>

#include "screen/screen.h"

namespace {

void WrittenDrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour,
                     screen::PixelFrame& frame) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  int straight_x = sx, straight_y = 0, longer = std::abs(dx), shorter = std::abs(dy);
  if (std::abs(dx) <= std::abs(dy)) {
    straight_x = 0;
    straight_y = sy;
    longer = std::abs(dy);
    shorter = std::abs(dx);
  }
  int error = longer >> 1, x = x1, y = y1;
  for (int k = 0; k <= longer; ++k) {
    if (x >= 0 && x < 320 && y >= 0 && y < 200)
      frame[static_cast<std::size_t>(y * 320 + x)] = colour;
    error += shorter;
    if (error >= longer) {
      error -= longer;
      x += sx;
      y += sy;
    } else {
      x += straight_x;
      y += straight_y;
    }
  }
}

TEST(DrawLineWrittenTest, RandomLinesDrawAsWritten) {
  std::mt19937 rng(2026);
  auto want = std::make_unique<screen::PixelFrame>();
  auto got = std::make_unique<screen::PixelFrame>();
  for (int c = 0; c < 20000; ++c) {
    const unsigned range = rng() % 3;
    const auto coordinate = [&rng, range](int extent) {
      if (range == 0) return static_cast<int>(rng() % static_cast<unsigned>(extent));
      if (range == 1) return static_cast<int>(rng() % static_cast<unsigned>(extent + 40)) - 20;
      return static_cast<int>(rng() % 3000) - 1500;
    };
    const int x1 = coordinate(320), y1 = coordinate(200), x2 = coordinate(320),
              y2 = coordinate(200);
    want->fill(0);
    got->fill(0);
    WrittenDrawLine(x1, y1, x2, y2, 7, *want);
    screen::DrawLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                     static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), 7, *got);
    ASSERT_TRUE(*got == *want) << "(" << x1 << ", " << y1 << ") → (" << x2 << ", " << y2 << ")";
  }
}

}  // namespace
