// Only a picture that is there is handed to picgrab, so a mistyped name is asked for again
// instead of leaving a view list that names a view image nobody made.
#include "app/picture_file.h"

#include "platform/dos_file.h"

namespace app {

std::optional<std::string> FindPictureFile(const std::string& picture) {
  const std::string gif = picture + ".gif";
  if (!platform::ResolveFileName(gif)) return std::nullopt;
  return gif;
}

}  // namespace app
