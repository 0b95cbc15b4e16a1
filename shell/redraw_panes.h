// Repainting the screen after a tool has drawn over the panes: black, the view pictures, the
// edge strips and the points. The panel, the pane indicator and the readouts stay blank until
// their owners draw them again.
#pragma once

#include "model/colour_roles.h"
#include "model/model.h"
#include "model/view_list.h"
#include "platform/pixel_frame.h"
#include "shell/pane_colours.h"

namespace shell {

// Reads each listed picture's file again (one gone since the start leaves its pane blank) and
// draws it in the panes' colours, without touching the palette or the colour roles.
void RedrawViewPanes(int count, const model::PointSlots& points,
                     const model::ViewPictures& pictures, const PaneColours& pane_colours,
                     const model::ColourRoles& roles, platform::PixelFrame& frame);

}  // namespace shell
