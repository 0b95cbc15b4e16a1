// The lookup only chooses a name; opening it and reporting failure stays with the caller.
#include "shell/data_file.h"

#include "platform/dos_file.h"
#include "platform/platform.h"

namespace shell {

std::string DataFileName(std::string_view name) {
  if (platform::ResolveFileName(name)) return std::string(name);
  const std::string own = platform::ExecutableFolder();
  if (!own.empty()) {
    for (const std::string& folder : {own, own + "/../share/vek"}) {
      if (auto found = platform::ResolveFileName(folder + "/" + std::string(name))) return *found;
    }
  }
  return std::string(name);
}

}  // namespace shell
