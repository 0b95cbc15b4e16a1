// One palette for view pictures that came with different palettes (two GIFs from different
// sources, any PNG or JPEG): the colours of every picture reduced together, so that each pane
// shows its own picture in its own colours at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/view_list.h"
#include "screen/palette_copy.h"
#include "shell/pane_colours.h"

namespace app {

// A view picture as its view image brings it: its palette as read (DAC units) and its pixels,
// row by row.
struct ViewPicture {
  screen::Palette palette{};
  std::array<std::uint8_t, 100 * 100> pixels{};
};
using ViewPictureSet = std::array<std::optional<ViewPicture>, model::kViewCount>;

// Entries the shared palette keeps for the screen: index 0 black (the blank panes and the
// readout are drawn in it) and index 15 white (new points are drawn in it), as the mode's own
// palette has them; 252–255 stay unused by the pictures, for the four colour roles.
inline constexpr std::uint8_t kBlankIndex = 0;
inline constexpr std::uint8_t kPointIndex = 15;
inline constexpr int kSharedColours = 250;

// True when every picture there is has the same palette, entry by entry (one picture or none
// included): the pictures then show with their own indices, as they always did.
bool PicturesSharePalette(const ViewPictureSet& pictures);

struct SharedPalette {
  screen::Palette palette{};   // 0 black, 15 white, the pictures' colours in 1–14 and 16–251
  shell::PaneColours colours;  // each picture's indices into it
};

// The pictures' colours (each pixel counted, so the large areas of every picture get the
// closest colours) reduced together to kSharedColours with the project's quantizer.
SharedPalette BuildSharedPalette(const ViewPictureSet& pictures);

}  // namespace app
