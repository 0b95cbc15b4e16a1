// Repainting the screen after a tool has drawn over the panes: black, the view pictures, the
// edge strips and the points. The panel, the pane indicator and the readouts stay blank until
// their owners draw them again.
#pragma once

#include "model/colour_roles.h"
#include "model/model.h"
#include "model/view_list.h"
#include "platform/pixel_frame.h"

namespace shell {

// Reads each listed picture's file again (a missing one stops the program with the run-time
// error) and draws it without touching the palette or the colour roles.
void RedrawViewPanes(int count, const model::PointSlots& points,
                     const model::ViewPictures& pictures, const model::ColourRoles& roles,
                     platform::PixelFrame& frame);

}  // namespace shell
