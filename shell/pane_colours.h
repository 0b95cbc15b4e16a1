// How the view pictures show in their panes: with their own indices when they share one
// palette, or mapped, index by index, to the one palette the graphics set-up built for them
// all when they came with different ones.
#pragma once

#include <array>
#include <cstdint>

#include "model/view_list.h"
#include "platform/pixel_frame.h"

namespace shell {

struct PaneColours {
  bool mapped = false;  // false: every picture shows with its own indices
  // For each view, the shared palette's index for each index of its picture.
  std::array<std::array<std::uint8_t, 256>, model::kViewCount> index{};
};

// Rewrites a view's 100×100 pane of the frame, drawn with its picture's own indices, through
// the view's map; does nothing when the pictures are not mapped.
void MapPaneColours(const PaneColours& colours, int view, platform::PixelFrame& frame);

}  // namespace shell
