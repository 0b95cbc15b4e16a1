// Helpers for the panel tests: frames on the heap, pixel sets, and rectangles written as
// inclusive ranges of columns and rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "model/colour_roles.h"
#include "platform/pixel_frame.h"

namespace panel_test {

using Frame = platform::PixelFrame;
using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

// 64,000 bytes are too many for a test's stack under the sanitizers.
inline std::unique_ptr<Frame> FilledFrame(std::uint8_t value) {
  auto frame = std::make_unique<Frame>();
  frame->fill(value);
  return frame;
}

inline std::uint8_t At(const Frame& frame, int x, int y) {
  return frame[y * 320 + x];
}
inline void Set(Frame& frame, int x, int y, std::uint8_t v) {
  frame[y * 320 + x] = v;
}

// Columns x0…x1 and rows y0…y1, all included.
struct Box {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Every pixel differing from background, as a set.
inline PixelSet Changed(const Frame& frame, std::uint8_t background) {
  PixelSet pixels;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (At(frame, x, y) != background) pixels.insert({x, y});
    }
  }
  return pixels;
}

// Roles that differ from each other and from the frames' backgrounds.
inline model::ColourRoles DistinctRoles() {
  model::ColourRoles roles;
  roles.ColourBlack = 201;
  roles.ColourWhite = 202;
  roles.ColourBlue = 203;
  roles.ColourRed = 204;
  return roles;
}

}  // namespace panel_test
