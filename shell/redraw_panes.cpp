// The pictures are drawn in view order (above, front, left, right), each at its pane's origin.
#include "shell/redraw_panes.h"

#include "screen/screen.h"
#include "shell/edge_strips.h"
#include "shell/model_points.h"
#include "shell/view_images.h"

namespace shell {

void RedrawViewPanes(int count, const model::PointSlots& points,
                     const model::ViewPictures& pictures, const PaneColours& pane_colours,
                     const model::ColourRoles& roles, platform::PixelFrame& frame) {
  screen::ClearFrame(frame, roles.ColourBlack);
  // A view image gone since the start leaves its pane blank; the model stays open.
  for (const ViewImageFile& f : ReadViewImages(pictures)) {
    if (f.read.dos_error != 0) continue;
    DrawViewImage(f.image, f.view, frame);
    MapPaneColours(pane_colours, f.view, frame);
  }
  DrawEdgeStrips(frame);
  PlotModelPoints(count, points, roles.ColourWhite, frame);
}

}  // namespace shell
