// View images: a 100×100 picture with its 256-entry palette, drawn behind one view pane.
// The file is 256 lines of red, green, blue (CR LF after each), then 10,000 pixel indices,
// column by column, then CR LF: 11,282 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/colour_roles.h"
#include "platform/file_tally.h"
#include "platform/pixel_frame.h"
#include "screen/palette_copy.h"

namespace model {

inline constexpr std::size_t kViewImageSize = 256 * 5 + 100 * 100 + 2;

// The file name of a view picture: the picture's base name followed by ".gis". Names are kept
// whole (up to the 255 characters a view list line holds), so a name the prompts accept is the
// name the picture is written and found under.
std::string ViewImageFileName(const std::string& picture_name);

// Draws the picture of a view image's bytes with its top-left pixel at the origin. With
// take_palette it also writes the picture's palette into the DAC and working_palette and picks
// the four colour roles from its least-used indices. A short file reads 26 for every missing
// byte; the result tells how many of the 256 palette entries and 10,000 pixels were in the file.
platform::FileTally LoadViewImage(std::span<const std::uint8_t> bytes, std::int16_t origin_x,
                                  std::int16_t origin_y, screen::Palette& working_palette,
                                  bool take_palette, ColourRoles& roles,
                                  platform::PixelFrame& frame);

// The four least-used indices in the order blue, red, white, black; among equal counts the
// highest index wins.
ColourRoles ChooseColourRoles(const std::array<std::int16_t, 256>& colour_use_count);

}  // namespace model
