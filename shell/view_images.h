// The view images the view list names, read from their files in view order (above, front,
// left, right), and a picture drawn in its pane: the one loop the start-up check, the graphics
// set-up and the pane redraw share.
#pragma once

#include <string>
#include <vector>

#include "model/view_image.h"
#include "model/view_list.h"
#include "platform/dos_file.h"
#include "platform/pixel_frame.h"

namespace shell {

struct ViewImageFile {
  model::View view = model::kAbove;
  std::string file;           // the view image's file name
  platform::ReadResult read;  // dos_error is not 0 when the file could not be read
  model::ViewImage image;     // what its bytes hold, when it was read
};

// Every view with a picture, each file read at most kViewImageSize bytes.
std::vector<ViewImageFile> ReadViewImages(const model::ViewPictures& pictures);

// The picture's pixels at its view's pane origin, column by column, in its own indices.
void DrawViewImage(const model::ViewImage& image, int view, platform::PixelFrame& frame);

}  // namespace shell
