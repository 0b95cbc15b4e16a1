// Each picture loaded takes over the palette and the colour roles, so the last one listed
// decides them; the roles' entries are then forced to black, white, blue and red.
#include "app/graphics_setup.h"

#include "model/view_image.h"
#include "platform/dos_file.h"
#include "platform/file_tally.h"
#include "screen/screen.h"
#include "shell/data_file.h"
#include "shell/edge_strips.h"
#include "shell/icon_file.h"
#include "shell/model_points.h"
#include "shell/panel.h"
#include "shell/view_indicator.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

void GraphicsSetup(VekState& state) {
  platform::PixelFrame& vga = screen::VgaFrame();
  model::ColourRoles& roles = state.roles;
  Palettes& palettes = state.palettes;

  // The mode set leaves the BIOS palette in the DAC: it is the default every triangle colour is
  // looked up in.
  screen::SetGraphicsMode();
  screen::ReadPalette(palettes.DefaultPalette);
  state.BackBuffer = std::make_unique<platform::PixelFrame>();

  // Without pictures the roles are the top of the palette.
  roles = model::ColourRoles{};
  for (int v : {model::kAbove, model::kFront, model::kLeft, model::kRight}) {
    const auto view = static_cast<std::size_t>(v);
    if (!state.pictures.HasPicture[view]) continue;
    // The start-up checked every view image; one gone since leaves its pane blank.
    const std::string file = model::ViewImageFileName(state.pictures.PictureName[view]);
    const platform::ReadResult image = platform::ReadFile(file);
    if (image.dos_error != 0) continue;
    platform::ReportShortFile(
        file, model::LoadViewImage(image.bytes, model::kPictureOrigin[view][0],
                                   model::kPictureOrigin[view][1], palettes.WorkingPalette, true,
                                   roles, vga));
  }

  // Full intensity is written as 255; the DAC keeps 6 bits, so 63.
  state.cursor.DrawColour = roles.ColourWhite;
  screen::SetPaletteEntry(roles.ColourBlack, 0, 0, 0);
  screen::SetPaletteEntry(roles.ColourWhite, 255, 255, 255);
  screen::SetPaletteEntry(roles.ColourBlue, 0, 0, 255);
  screen::SetPaletteEntry(roles.ColourRed, 255, 0, 0);

  const std::string icon_file = DataFileName(kIconFileName);
  platform::ReportShortFile(icon_file,
                            LoadIconFile(platform::ReadFileOrStop(icon_file), state.icons));
  // The palette with the roles set is what a tool that ends without a change puts back.
  screen::ReadPalette(palettes.BasePalette);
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
  screen::ReadPalette(palettes.WorkingPalette);
  DrawIcon(211, 1, 1, state.icons, false, roles, vga);
  DrawIcon(244, 1, 2, state.icons, false, roles, vga);
  DrawIcon(277, 1, 3, state.icons, false, roles, vga);

  // The sample model shows itself: the viewer (page 3, tool 3) runs from the first pass on, as
  // if chosen, while the panel stays as the first screen shows it.
  if (state.DemoMode) {
    state.panel.ActivePage = state.panel.ShownPage = 3;
    state.panel.ActiveTool = state.panel.ShownTool = 3;
  }
}

}  // namespace app
