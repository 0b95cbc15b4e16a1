// Helpers for the screen tests: the set of pixels a drawing left on a frame of 0, and the same
// set written as runs of rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

#include "screen/screen.h"

namespace screen_test {

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

// One row from x_from to x_to, both included.
struct Run {
  int y;
  int x_from;
  int x_to;
};

inline PixelSet FromRuns(std::initializer_list<Run> runs) {
  PixelSet pixels;
  for (const Run& run : runs) {
    for (int x = run.x_from; x <= run.x_to; ++x) pixels.insert({x, run.y});
  }
  return pixels;
}

// The pixels holding colour; any pixel holding another non-zero value is a failure.
inline PixelSet Drawn(const screen::PixelFrame& frame, std::uint8_t colour) {
  PixelSet pixels;
  for (int y = 0; y < screen::kHeight; ++y) {
    for (int x = 0; x < screen::kWidth; ++x) {
      const std::uint8_t value = frame[y * screen::kWidth + x];
      if (value == colour) {
        pixels.insert({x, y});
      } else if (value != 0) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") holds " << int{value};
      }
    }
  }
  return pixels;
}

// A frame of 0 on the heap: 64,000 bytes are too many for a test's stack under the sanitizers.
inline std::unique_ptr<screen::PixelFrame> BlankFrame() {
  auto frame = std::make_unique<screen::PixelFrame>();
  frame->fill(0);
  return frame;
}

}  // namespace screen_test
