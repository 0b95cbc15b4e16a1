// DrawLine against the line as it is written down (the error term deciding each step with a
// branch, every pixel through PutPixel's rule) on random lines on the frame, across its edges
// and far outside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "screen/screen.h"
#include "tests/screen/written_line.h"

namespace {

using screentest::WrittenDrawLine;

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

// A batch of triangles outlined at once, as the wireframe view draws them, is the three written
// lines of each in turn.
TEST(DrawLineWrittenTest, OutlinedTrianglesAreTheirWrittenSides) {
  std::mt19937 rng(1991);
  auto want = std::make_unique<screen::PixelFrame>();
  auto got = std::make_unique<screen::PixelFrame>();
  for (int c = 0; c < 300; ++c) {
    std::vector<screen::ScreenTriangle> batch(1 + rng() % 40);
    want->fill(0);
    got->fill(0);
    for (screen::ScreenTriangle& t : batch) {
      const auto at = [&rng](int extent) {
        return static_cast<std::int16_t>(static_cast<int>(rng() % (extent + 40)) - 20);
      };
      t = {at(320), at(200), at(320), at(200), at(320), at(200), 0};
      WrittenDrawLine(t.x1, t.y1, t.x2, t.y2, 9, *want);
      WrittenDrawLine(t.x2, t.y2, t.x3, t.y3, 9, *want);
      WrittenDrawLine(t.x3, t.y3, t.x1, t.y1, 9, *want);
    }
    screen::OutlineTriangles(batch, 9, *got);
    ASSERT_TRUE(*got == *want) << "case " << c;
  }
}

}  // namespace
