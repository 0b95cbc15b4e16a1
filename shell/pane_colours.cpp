// The panes lie wholly on the screen, so the map walks plain frame rows.
#include "shell/pane_colours.h"

#include <cstddef>

namespace shell {

void MapPaneColours(const PaneColours& colours, int view, platform::PixelFrame& frame) {
  if (!colours.mapped || view < 0 || view >= model::kViewCount) return;
  const auto v = static_cast<std::size_t>(view);
  const auto& map = colours.index[v];
  const int x0 = model::kPictureOrigin[v][0];
  const int y0 = model::kPictureOrigin[v][1];
  for (int y = y0; y < y0 + 100; ++y) {
    for (int x = x0; x < x0 + 100; ++x) {
      std::uint8_t& p = frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)];
      p = map[p];
    }
  }
}

}  // namespace shell
