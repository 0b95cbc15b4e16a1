// The model's points as single pixels in the four view panes.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "platform/pixel_frame.h"
#include "shell/vek_state.h"

namespace shell {

// Plots one point in the front, right, above and left panes, each pixel only where it lands on
// the screen.
void PlotPointInPanes(const model::ModelPoint& p, std::uint8_t colour, platform::PixelFrame& frame);

// Plots points 1…count (none when count ≤ 0; at most the table's 256) in the front, right,
// above and left panes. Every coordinate goes through the same mapping, unset ones included;
// a pixel that lands off the screen is skipped.
void PlotModelPoints(int count, const model::PointSlots& points, std::uint8_t colour,
                     platform::PixelFrame& frame);

// The model's points on the screen, under the one-pixel cursor: the cursor comes off first and
// goes back on top, so that a dot plotted where it stands is what it saves, and stays when the
// cursor moves on.
void PlotModelPointsUnderCursor(VekState& state, std::uint8_t colour);

}  // namespace shell
