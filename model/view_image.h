// View images: a 100×100 picture with its 256-entry palette, drawn behind one view pane.
// The file is 256 lines of red, green, blue (CR LF after each), then 10,000 pixel indices,
// column by column, then CR LF: 11,282 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/colour_roles.h"
#include "platform/default_palette.h"
#include "platform/file_tally.h"

namespace model {

inline constexpr std::size_t kViewImageSize = 256 * 5 + 100 * 100 + 2;

// The file name of a view picture: the picture's base name followed by ".gis". Names are kept
// whole (up to the 255 characters a view list line holds), so a name the prompts accept is the
// name the picture is written and found under.
std::string ViewImageFileName(const std::string& picture_name);

// What a view image's bytes hold. The palette keeps the file's bytes whole (the DAC keeps the
// low 6 bits of each when it is loaded); pixel (x, y) is pixels[100 * x + y], in the file's
// column-by-column order.
struct ViewImage {
  platform::DacTable palette{};
  std::array<std::uint8_t, 100 * 100> pixels{};
  // How many of the 256 palette entries and 10,000 pixels were in the file.
  platform::FileTally tally;
};

// A short file reads 26 for every missing byte.
ViewImage ReadViewImage(std::span<const std::uint8_t> bytes);

// The four least-used indices in the order blue, red, white, black; among equal counts the
// highest index wins.
ColourRoles ChooseColourRoles(const std::array<std::int16_t, 256>& colour_use_count);
// The roles of one picture: the least-used indices of its pixels.
ColourRoles ImageColourRoles(const ViewImage& image);

}  // namespace model
