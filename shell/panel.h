// The icon panel at the top right of the screen: icons, the three page buttons, the tool cells
// of a page and the red cell outlines.
#pragma once

#include <cstdint>

#include "model/colour_roles.h"
#include "platform/pixel_frame.h"
#include "shell/panel_cell.h"
#include "shell/vek_state.h"

namespace shell {

// Icon n (1–14) with its top-left pixel at (x, y): white drawing on black, or its negative when
// highlighted. Any other n draws nothing.
void DrawIcon(std::int16_t x, std::int16_t y, int n, const IconSet& icons, bool highlighted,
              const model::ColourRoles& roles, platform::PixelFrame& frame);

// The page buttons with the button of page (1–3) highlighted, then that page's tool cells with
// tool (1–6) highlighted; tool 0 highlights none. Page 0 draws the three buttons only, none
// highlighted, as the first screen shows them.
void DrawPanel(int page, int tool, const IconSet& icons, const model::ColourRoles& roles,
               platform::PixelFrame& frame);

// Outlines the cell with the keypad code (1–9) in colour, or all nine when code is 0.
void DrawCellOutlines(int code, std::uint8_t colour, platform::PixelFrame& frame);

}  // namespace shell
