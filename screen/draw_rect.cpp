// Axis-aligned rectangles: the outline from four lines, the filled form through the quad fill
// (which is why a filled rectangle leaves out its right-hand column).
#include "screen/screen.h"

namespace screen {

void DrawRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::uint8_t colour, bool filled, PixelFrame& frame) {
  if (filled) {
    FillQuad(x1, y1, x2, y1, x2, y2, x1, y2, colour, frame);
    return;
  }
  DrawLine(x1, y1, x2, y1, colour, frame);
  DrawLine(x2, y1, x2, y2, colour, frame);
  DrawLine(x2, y2, x1, y2, colour, frame);
  DrawLine(x1, y2, x1, y1, colour, frame);
}

}  // namespace screen
