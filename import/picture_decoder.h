// picgrab's picture: the GIF the modeller named, or, when there is no such GIF, a PNG or JPEG
// picture of the same name, shown the way the GIF decoder shows a GIF.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "import/picture_view.h"
#include "import/whole_picture.h"
#include "screen/palette_copy.h"

namespace import {

// A PNG or JPEG picture on the screen, kept whole for the crop step's "+" and "-".
struct ShownPhoto {
  WholePicture picture;
  PictureView view;
};

// The other extensions tried, in this order, when "NAME.gif" does not exist.
inline constexpr std::string_view kOtherPictureExtensions[] = {".png", ".jpg", ".jpeg"};

// The file a picture name means: file_name itself when it exists or does not end in ".gif";
// otherwise the first of NAME.png, NAME.jpg and NAME.jpeg that exists (names without regard to
// case), or file_name again when none does.
std::string PictureFileFor(std::string_view file_name);

// Shows the picture that file_name means. A name ending in ".png", ".jpg" or ".jpeg" is read as
// a PNG or JPEG, any other goes through DecodeGifToScreen. A PNG or JPEG is read whole first: the
// line "FName " and its name, then either the 320×200 mode with the picture fitted to the screen
// at its top left, its palette in the DAC, and the picture kept in photo (true), or "Bad file."
// and the reason on the console, still in text mode (false). A missing file stops the program
// with the run time's I/O error, as for a GIF. photo stays empty for a GIF. Shown, shown holds
// the palette loaded, as the DAC keeps it.
bool DecodePictureToScreen(std::string_view file_name, std::unique_ptr<ShownPhoto>& photo,
                           screen::Palette& shown);

// Puts the photo's view on the screen: the frame and its colours in the DAC, the registers past
// them as shown has them; shown follows.
void ShowPhoto(const ShownPhoto& photo, screen::Palette& shown);

}  // namespace import
