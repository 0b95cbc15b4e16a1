// The coordinate row at the top of the readout area: "X", "Y" and "Z", each followed by its
// two digits, or by its letter twice in the blue role when the pane under the cursor does not
// give that axis.
#pragma once

#include <cstdint>

#include "model/colour_roles.h"
#include "platform/pixel_frame.h"
#include "shell/vek_state.h"

namespace shell {

// Cells at y 1: the letters at x 10, 45, 80, the digits at x 20/30, 55/65, 90/100, drawn left to
// right. A value of 0 or more shows its tens and units digit in ink on paper; a negative one
// shows the axis letter twice in ColourBlue on ColourBlack. The font has no digit above 9 for a
// tens place, so a value above 99 shows as 99.
void DrawCoordinateReadout(std::int16_t x, std::int16_t y, std::int16_t z, std::uint8_t ink,
                           std::uint8_t paper, const screen::GlyphTable& glyphs,
                           const model::ColourRoles& roles, platform::PixelFrame& target);

}  // namespace shell
