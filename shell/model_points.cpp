// The pane mapping takes absolute values for every coordinate, not only 0–99, so an unset −1
// lands one pixel past a pane's edge rather than where a plain offset would put it.
#include "shell/model_points.h"

#include <algorithm>
#include <cstdlib>

#include "screen/screen.h"

namespace shell {
namespace {

// Worked out in int so that coordinates moved far out cannot wrap back onto the screen.
void Plot(int x, int y, std::uint8_t colour, platform::PixelFrame& frame) {
  if (x < 0 || x >= screen::kWidth || y < 0 || y >= screen::kHeight) return;
  screen::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour, frame);
}

}  // namespace

void PlotPointInPanes(const model::ModelPoint& p, std::uint8_t colour,
                      platform::PixelFrame& frame) {
  const int x = p.x, y = p.y, z = p.z;
  Plot(x + 110, std::abs(y - 99) + 100, colour, frame);                // front
  Plot(std::abs(z - 99) + 10, std::abs(y - 99) + 100, colour, frame);  // right
  Plot(x + 110, std::abs(z - 99), colour, frame);                      // above
  Plot(z + 210, std::abs(y - 99) + 100, colour, frame);                // left
}

void PlotModelPoints(int count, const model::PointSlots& points, std::uint8_t colour,
                     platform::PixelFrame& frame) {
  const int last = std::min(count, model::kPointSlots - 1);
  for (int i = 1; i <= last; ++i) {
    PlotPointInPanes(points[static_cast<std::size_t>(i)], colour, frame);
  }
}

void PlotModelPointsUnderCursor(VekState& state, std::uint8_t colour) {
  platform::PixelFrame& vga = screen::VgaFrame();
  CursorState& c = state.cursor;
  const auto x = static_cast<std::int16_t>(c.CursorX + 10);
  const std::uint8_t cursor_colour = screen::GetPixel(x, c.CursorY, vga);
  screen::PutPixel(x, c.CursorY, c.SavedPixel, vga);
  PlotModelPoints(state.model.PointCount, state.model.PointTable, colour, vga);
  c.SavedPixel = screen::GetPixel(x, c.CursorY, vga);
  screen::PutPixel(x, c.CursorY, cursor_colour, vga);
}

}  // namespace shell
