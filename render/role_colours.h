// The colours the four roles' entries get over whatever palette the pictures brought: the panel,
// the marks, the ground and the wireframe are drawn in them, by the modeller and the thumbnailer
// alike.
#pragma once

#include "model/colour_roles.h"
#include "screen/palette_copy.h"

namespace render {

// Black, white, blue and red, full intensity written as 255 (the DAC keeps 6 bits, so 63), in
// the order the graphics set-up loads them.
inline screen::PaletteChanges RoleColours(const model::ColourRoles& roles) {
  screen::PaletteChanges c;
  c.count = 4;
  c.at[0] = {roles.ColourBlack, {0, 0, 0}};
  c.at[1] = {roles.ColourWhite, {255, 255, 255}};
  c.at[2] = {roles.ColourBlue, {0, 0, 255}};
  c.at[3] = {roles.ColourRed, {255, 0, 0}};
  return c;
}

}  // namespace render
