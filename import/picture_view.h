// How picgrab shows a PNG or JPEG picture: whole, scaled down to fit the screen when it is
// larger, from the screen's top-left corner; "+" and "-" scale it up and down in half-octave
// steps between that fit and its own size, keeping the picture's point under the crop square's
// centre where it was as far as the picture reaches.
#pragma once

#include "import/picture_reader.h"
#include "import/whole_picture.h"

namespace import {

struct PictureView {
  int step = 0;   // 0: fitted to the screen
  int steps = 0;  // the step of the picture's own size; 0 when it fits the screen as it is
  // The shown picture's pixel at the screen's top-left corner, in shown pixels.
  int left = 0;
  int top = 0;
};

// The fitted view: step 0 at the top-left corner.
PictureView FittedView(const WholePicture& picture);

// One step up (change +1) or down (−1), keeping the picture's point at screen (centre_x,
// centre_y) there, the part shown kept on the picture. False (the view as it was) past either
// end.
bool ZoomView(const WholePicture& picture, int change, int centre_x, int centre_y,
              PictureView& view);

// The screen of the view: each screen pixel the mean of the picture's pixels under it (by the
// share of each that it covers), reduced to at most kReducedColours colours; a palette picture
// at its own size keeps its indices and palette. Index 0 where the picture does not reach.
void ShowPicture(const WholePicture& picture, const PictureView& view, ScreenPicture& screen);

}  // namespace import
