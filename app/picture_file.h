// The picture a name typed in the new-model dialogue stands for.
#pragma once

#include <optional>
#include <string>

namespace app {

// The file name picgrab is handed for a picture name: the name followed by ".gif" when such a
// file exists, else followed by ".png", ".jpg" or ".jpeg", the first that exists (all found
// without regard to case, as every file here); nothing when there is none.
std::optional<std::string> FindPictureFile(const std::string& picture);

}  // namespace app
