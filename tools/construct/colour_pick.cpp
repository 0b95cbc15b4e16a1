// The picked index is the cursor's saved pixel, the colour the screen had under the cursor
// before the cursor was painted, so any pixel can be picked: a strip, a picture, a point.
#include "tools/construct/colour_pick.h"

#include "platform/platform.h"
#include "screen/mouse.h"
#include "screen/palette_copy.h"
#include "shell/input.h"

namespace construct {

std::optional<PickedColour> PickTriangleColour(shell::VekState& state, bool& latch) {
  const shell::Palettes& palettes = state.palettes;
  screen::WritePalette(palettes.DefaultPalette);
  bool picked = false;
  while (!picked && !platform::CloseRequested()) {
    shell::UpdateCursor(state, state.cursor.DrawColour);
    picked = shell::HeldPress(state.mouse, shell::Button::kLeft, latch) &&
             screen::LeftButtonDown(state.mouse);
  }
  std::optional<PickedColour> colour;
  if (picked) {
    // The press picked the colour and is done: held on, it must not also choose a panel cell or
    // a corner of the next triangle.
    shell::EndPress(state.mouse, shell::Button::kLeft);
    const std::uint8_t index = state.cursor.SavedPixel;
    const screen::PaletteEntry& e = palettes.DefaultPalette[index];
    colour = PickedColour{index, e.red, e.green, e.blue};
  }
  screen::WritePalette(palettes.BasePalette);
  return colour;
}

model::ModelTriangle ColouredTriangle(int corner1, int corner2, int corner3,
                                      const PickedColour& colour) {
  model::ModelTriangle t;
  t.corner1 = static_cast<std::uint16_t>(corner1);
  t.corner2 = static_cast<std::uint16_t>(corner2);
  t.corner3 = static_cast<std::uint16_t>(corner3);
  t.red = colour.red;
  t.green = colour.green;
  t.blue = colour.blue;
  t.colour = colour.index;
  return t;
}

}  // namespace construct
