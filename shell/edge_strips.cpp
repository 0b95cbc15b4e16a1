// The strips and swatches are filled rectangles, so each covers one column less than its right
// corner names.
#include "shell/edge_strips.h"

#include <cstdint>

#include "screen/screen.h"

namespace shell {
namespace {

void Fill(int x1, int y1, int x2, int y2, int colour, platform::PixelFrame& frame) {
  screen::DrawRect(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                   static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2),
                   static_cast<std::uint8_t>(colour), true, frame);
}

}  // namespace

void DrawEdgeStrips(platform::PixelFrame& frame) {
  // Four strips of 64 colours: columns 0–4 and 5–9 on the left, 310–314 and 315–319 on the right.
  for (int i = 0; i <= 63; ++i) Fill(0, 2 * i, 4, 2 * i + 1, i, frame);
  for (int i = 64; i <= 127; ++i) Fill(5, 2 * (i - 64), 9, 2 * (i - 64) + 1, i, frame);
  for (int i = 128; i <= 191; ++i) Fill(310, 2 * (i - 128), 314, 2 * (i - 128) + 1, i, frame);
  for (int i = 192; i <= 255; ++i) Fill(315, 2 * (i - 192), 319, 2 * (i - 192) + 1, i, frame);

  // Left swatches: colours 0–15, with colour 43 in a taller box in place of 14; swatch 15 then
  // covers that box's last row.
  for (int k = 0; k <= 15; ++k) {
    if (k == 14) {
      Fill(0, 192, 8, 196, 43, frame);
    } else {
      Fill(0, 4 * k + 136, 8, 4 * k + 139, k, frame);
    }
  }

  // Right swatches: 66 on top, then 14·k + 16 for k = 2–16 with 40 and 42 in place of k = 11
  // and k = 16.
  Fill(311, 136, 319, 139, 66, frame);
  for (int k = 2; k <= 16; ++k) {
    const int colour = k == 11 ? 40 : k == 16 ? 42 : 14 * k + 16;
    Fill(311, 4 * k + 132, 319, 4 * k + 135, colour, frame);
  }
}

}  // namespace shell
