// The line as it is written down (Bresenham with the error starting at half the longer axis,
// every pixel through the clipped put), the reference that DrawLine and the renderer's
// wireframe are compared with.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/pixel_frame.h"

namespace screentest {

inline void WrittenDrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour,
                            platform::PixelFrame& frame) {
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
    if (x >= 0 && x < 320 && y >= 0 && y < 200) {
      frame[static_cast<std::size_t>(y * 320 + x)] = colour;
    }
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

}  // namespace screentest
