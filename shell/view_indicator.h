// The pane indicator at the left edge, a miniature of the pane layout with a blue block on the
// pane the cursor entered last, and the repaint of the one-pixel cursor.
#pragma once

#include <array>
#include <cstdint>

#include "model/colour_roles.h"
#include "platform/pixel_frame.h"
#include "shell/vek_state.h"

namespace shell {

struct IndicatorBlock {
  int pane;                     // PaneCode
  std::int16_t x1, y1, x2, y2;  // filled-rectangle corners
};

inline constexpr std::array<IndicatorBlock, 4> kIndicatorBlocks = {{
    {AbovePane, 3, 129, 6, 131},
    {FrontPane, 3, 132, 6, 134},
    {RightPane, 0, 132, 3, 134},
    {LeftPane, 6, 132, 9, 134},
}};

// Blackens the indicator area (0,129)–(9,137), which overlaps the top of the left swatches.
void ClearViewIndicator(const model::ColourRoles& roles, platform::PixelFrame& frame);

// Marks the pane (a PaneCode) in the indicator and repaints the cursor pixel over the new
// picture. Any other code, 0 included, draws nothing.
void DrawViewIndicator(int pane, CursorState& cursor, const model::ColourRoles& roles,
                       platform::PixelFrame& frame);

// For a panel cell code 1–9: puts the saved pixel back under the cursor, saves what is there now
// and paints the cursor pixel white. Any other code does nothing.
void RefreshCursorPixel(int code, CursorState& cursor, const model::ColourRoles& roles,
                        platform::PixelFrame& frame);

}  // namespace shell
