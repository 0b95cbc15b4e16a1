// Only a picture that is there is handed to picgrab, so a mistyped name is asked for again
// instead of leaving a view list that names a view image nobody made.
#include "app/picture_file.h"

#include "import/picture_decoder.h"
#include "platform/dos_file.h"

namespace app {

std::optional<std::string> FindPictureFile(const std::string& picture) {
  // The same choice picgrab makes for "NAME.gif": the GIF, else a PNG or JPEG of the name.
  const std::string file = import::PictureFileFor(picture + ".gif");
  if (!platform::ResolveFileName(file)) return std::nullopt;
  return file;
}

}  // namespace app
