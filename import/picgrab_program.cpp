// picgrab: cuts a 100×100 view picture out of a GIF picture (or a PNG or JPEG of the same name).
// The modeller names the view image and the GIF in "Temp.TMP" and runs it once for each backdrop
// of a new model.
#include "import/picgrab_program.h"

#include <memory>
#include <string>

#include "import/crop_frame.h"
#include "import/handoff_file.h"
#include "import/picture_decoder.h"
#include "platform/dos_file.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace import {

int PicgrabProgram() {
  auto screen_copy = std::make_unique<platform::PixelFrame>();
  platform::ConsoleWriteLine("I was run");

  // The modeller writes "Temp.TMP"; picgrab has always asked for it in lower case.
  const Handoff handoff = ReadHandoff(platform::ReadFileOrStop("temp.tmp"));
  const std::string& output_name = handoff.view_image_name;
  const std::string& input_name = handoff.gif_name;
  platform::ConsoleWriteLine("FName:" + input_name);
  if (input_name.empty()) return 0;
  platform::SetTitleDetail(input_name);

  std::unique_ptr<ShownPhoto> photo;
  const bool shown = DecodePictureToScreen(input_name, photo);
  if (!shown) return 0;
  CropAndWriteViewImage(output_name, *screen_copy, photo.get());
  screen::SetTextMode();
  return 0;
}

}  // namespace import
