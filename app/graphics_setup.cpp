// Pictures that share one palette show with it, and the last one listed decides the colour
// roles; pictures with different palettes show in one palette built for them all, with the
// roles chosen from it. The roles' entries are then forced to black, white, blue and red.
#include "app/graphics_setup.h"

#include <algorithm>

#include "app/shared_palette.h"
#include "model/view_image.h"
#include "platform/dos_file.h"
#include "platform/file_tally.h"
#include "platform/platform.h"
#include "render/role_colours.h"
#include "screen/palette_copy.h"
#include "screen/screen.h"
#include "shell/data_file.h"
#include "shell/edge_strips.h"
#include "shell/icon_file.h"
#include "shell/model_points.h"
#include "shell/panel.h"
#include "shell/panel_cell.h"
#include "shell/view_images.h"
#include "shell/view_indicator.h"

namespace app {
namespace {

// A view picture as its view image brings it, its pixels turned from columns to rows.
ViewPicture PictureOf(const model::ViewImage& image) {
  ViewPicture p;
  p.palette = image.palette;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      p.pixels[static_cast<std::size_t>(y * 100 + x)] =
          image.pixels[static_cast<std::size_t>(x * 100 + y)];
    }
  }
  return p;
}

// Shows every pane in the shared palette and chooses the roles from it as from one picture:
// the least-used indices of all the panes together.
void ShowInSharedPalette(const ViewPictureSet& pictures, shell::PaneColours& pane_colours,
                         screen::Palette& shown, model::ColourRoles& roles,
                         platform::PixelFrame& frame) {
  const SharedPalette shared = BuildSharedPalette(pictures);
  pane_colours = shared.colours;
  screen::WritePalette(shared.palette);
  shown = screen::KeptPalette(shared.palette);
  std::array<int, 256> use{};
  for (int view = 0; view < model::kViewCount; ++view) {
    const auto& p = pictures[static_cast<std::size_t>(view)];
    if (!p.has_value()) continue;
    MapPaneColours(pane_colours, view, frame);
    for (std::uint8_t v : p->pixels) ++use[pane_colours.index[static_cast<std::size_t>(view)][v]];
  }
  // The counters of one picture reach 10,000 at most; four pictures' are held to that.
  std::array<std::int16_t, 256> colour_use_count{};
  for (std::size_t i = 0; i < use.size(); ++i) {
    colour_use_count[i] = static_cast<std::int16_t>(std::min(use[i], 100 * 100));
  }
  roles = model::ChooseColourRoles(colour_use_count);
}

}  // namespace

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

void GraphicsSetup(VekState& state) {
  platform::PixelFrame& vga = screen::VgaFrame();
  model::ColourRoles& roles = state.roles;
  Palettes& palettes = state.palettes;

  // What the start-up said about missing or damaged files stays until it has been read.
  platform::HoldNotices();
  // The mode set leaves the BIOS palette in the DAC: it is the default every triangle colour is
  // looked up in. shown follows what goes into the DAC from here on, as the DAC keeps it.
  screen::SetGraphicsMode();
  palettes.DefaultPalette = screen::GraphicsModePalette();
  screen::Palette shown = palettes.DefaultPalette;
  state.BackBuffer = std::make_unique<platform::PixelFrame>();

  // Without pictures the roles are the top of the palette.
  roles = model::ColourRoles{};
  state.pane_colours = PaneColours{};
  ViewPictureSet loaded;
  // The start-up checked every view image; one gone since leaves its pane blank. A file cut or
  // short was reported by the start-up, in text mode. Each picture loads its palette, and the
  // last one shown decides the roles.
  for (const ViewImageFile& f : ReadViewImages(state.pictures)) {
    if (f.read.dos_error != 0) continue;
    screen::WritePalette(f.image.palette);
    shown = screen::KeptPalette(f.image.palette);
    DrawViewImage(f.image, f.view, vga);
    roles = model::ImageColourRoles(f.image);
    loaded[static_cast<std::size_t>(f.view)] = PictureOf(f.image);
  }
  if (!PicturesSharePalette(loaded)) {
    ShowInSharedPalette(loaded, state.pane_colours, shown, roles, vga);
  }

  state.cursor.DrawColour = roles.ColourWhite;
  const screen::PaletteChanges role_colours = render::RoleColours(roles);
  screen::WriteChanges(role_colours);
  screen::ApplyChanges(role_colours, shown);

  const std::string icon_file = DataFileName(kIconFileName);
  platform::ReportShortFile(
      icon_file,
      LoadIconFile(platform::ReadFileOrStop(icon_file, kMostIconFileBytes), state.icons));
  // The palette with the roles set is what a tool that ends without a change puts back, and what
  // the main loop puts back after the tools.
  palettes.BasePalette = shown;
  state.BackBuffer->fill(roles.ColourBlack);

  DrawCellOutlines(0, roles.ColourRed, vga);
  ClearViewIndicator(roles, vga);
  screen::SetMouseWindow(state.mouse, 0, 0, 319, 199);

  DrawEdgeStrips(vga);
  PlotModelPoints(state.model.PointCount, state.model.PointTable, roles.ColourWhite, vga);

  // Every model opens at the start view, with no press held over from the dialogue.
  state.view.AngleX = 0;
  state.view.AngleY = 180;
  state.view.AngleZ = 0;
  state.cursor.RightLatch = false;
  state.cursor.LeftLatch = false;
  state.cursor.PreviousPane = FrontPane;
  state.cursor.CurrentPane = kNoPane;
  palettes.WorkingPalette = shown;
  DrawIcon(211, 1, 1, state.icons, false, roles, vga);
  DrawIcon(244, 1, 2, state.icons, false, roles, vga);
  DrawIcon(277, 1, 3, state.icons, false, roles, vga);

  // The sample model shows itself: the viewer (page 3, tool 3) runs from the first pass on, as
  // if chosen, while the panel stays as the first screen shows it.
  if (state.DemoMode) {
    state.panel.ActivePage = state.panel.ShownPage = kViewerPlace.page;
    state.panel.ActiveTool = state.panel.ShownTool = ToolOfCell(kViewerPlace.cell);
  }
}

}  // namespace app
