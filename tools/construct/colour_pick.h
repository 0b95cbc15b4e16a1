// The colour step of the tools that make triangles: the screen is shown in the mode's standard
// colours and a left press picks the palette index of the pixel under the cursor.
#pragma once

#include <cstdint>
#include <optional>

#include "model/model.h"
#include "shell/vek_state.h"

namespace construct {

struct PickedColour {
  std::uint8_t index = 0;
  std::uint8_t red = 0, green = 0, blue = 0;  // DefaultPalette at the index, 0…63
};

// Shows DefaultPalette, moves the cursor until a held left press (tested with the latch), picks
// the colour under the cursor, and shows BasePalette again. Nothing else is polled: only the
// press ends it, or a closed window (then there is no colour).
std::optional<PickedColour> PickTriangleColour(shell::VekState& state, bool& latch);

// Three corner numbers of a triangle, in field order.
struct CornerTriple {
  int c1, c2, c3;
  friend bool operator==(const CornerTriple&, const CornerTriple&) = default;
};

// A triangle of the three point numbers in the picked colour.
model::ModelTriangle ColouredTriangle(int corner1, int corner2, int corner3,
                                      const PickedColour& colour);

}  // namespace construct
