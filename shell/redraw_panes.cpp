// The pictures are drawn in view order (above, front, left, right), each at its pane's origin.
#include "shell/redraw_panes.h"

#include <cstddef>
#include <vector>

#include "model/view_image.h"
#include "platform/dos_file.h"
#include "screen/palette_copy.h"
#include "screen/screen.h"
#include "shell/edge_strips.h"
#include "shell/model_points.h"

namespace shell {

void RedrawViewPanes(int count, const model::PointSlots& points,
                     const model::ViewPictures& pictures, const PaneColours& pane_colours,
                     const model::ColourRoles& roles, platform::PixelFrame& frame) {
  screen::ClearFrame(frame, roles.ColourBlack);
  for (int view = model::kAbove; view <= model::kRight; ++view) {
    const auto v = static_cast<std::size_t>(view);
    if (!pictures.HasPicture[v]) continue;
    // A view image gone since the start leaves its pane blank; the model stays open.
    const platform::ReadResult image = platform::ReadFile(
        model::ViewImageFileName(pictures.PictureName[v]), model::kViewImageSize);
    if (image.dos_error != 0) continue;
    const std::vector<std::uint8_t>& bytes = image.bytes;
    // Without take_palette the reader leaves these two alone; they are only its out-parameters.
    screen::Palette unused_palette{};
    model::ColourRoles unused_roles = roles;
    model::LoadViewImage(bytes, model::kPictureOrigin[v][0], model::kPictureOrigin[v][1],
                         unused_palette, false, unused_roles, frame);
    MapPaneColours(pane_colours, view, frame);
  }
  DrawEdgeStrips(frame);
  PlotModelPoints(count, points, roles.ColourWhite, frame);
}

}  // namespace shell
