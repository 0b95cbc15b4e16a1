// picgrab: cuts a 100×100 view picture out of a GIF picture (or a PNG or JPEG of the same name).
// The modeller hands it the names of the view image and the GIF and runs it once for each
// backdrop of a new model; by hand it takes them from "Temp.TMP".
#include "import/picgrab_program.h"

#include <memory>
#include <optional>
#include <string>

#include "import/crop_frame.h"
#include "import/handoff_file.h"
#include "import/picture_decoder.h"
#include "platform/dos_file.h"
#include "platform/folder_lock.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace import {

int PicgrabProgram() {
  auto screen_copy = std::make_unique<platform::PixelFrame>();
  platform::ConsoleWriteLine("I was run");

  // The modeller hands the two names over to this run alone. Started by hand (or by a script
  // of the user's), picgrab reads them from "Temp.TMP", as it always did, asking for it in lower
  // case; the folder's lock keeps a save or another program from writing it meanwhile.
  std::optional<std::vector<std::uint8_t>> given = platform::HandedOver();
  if (!given) {
    const platform::FolderLock folder("temp.tmp");
    given = platform::ReadFileOrStop("temp.tmp", platform::kMostTextFileBytes);
  }
  const Handoff handoff = ReadHandoff(*given);
  const std::string& output_name = handoff.view_image_name;
  const std::string& input_name = handoff.gif_name;
  platform::ConsoleWriteLine("FName:" + input_name);
  if (input_name.empty()) return 0;
  platform::SetTitleDetail(input_name);

  std::unique_ptr<ShownPhoto> photo;
  screen::Palette palette;
  const bool shown = DecodePictureToScreen(input_name, photo, palette);
  if (!shown) return 0;
  CropAndWriteViewImage(output_name, *screen_copy, photo.get(), palette);
  screen::SetTextMode();
  return 0;
}

}  // namespace import
