// The palette strips down both screen edges (the whole palette, two rows a colour) and the two
// columns of colour swatches below them.
#pragma once

#include "platform/pixel_frame.h"

namespace shell {

// Strips of colours 0–255, then the left swatches, then the right ones.
void DrawEdgeStrips(platform::PixelFrame& frame);

}  // namespace shell
