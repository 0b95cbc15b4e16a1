// The model file's first byte is read here only to learn that the file can be read: a name the
// desktop passes is often of a file that has gone since, and the question is the better answer
// to that than a run-time error.
#include "app/open_argument.h"

#include <strings.h>

#include "platform/dos_file.h"
#include "platform/platform.h"

namespace app {

std::optional<std::string> OpenArgument(std::string_view argument) {
  const std::size_t slash = argument.rfind('/');
  std::string folder;
  std::string_view name = argument;
  if (slash != std::string_view::npos) {
    folder = slash == 0 ? std::string("/") : std::string(argument.substr(0, slash));
    name = argument.substr(slash + 1);
  }
  constexpr std::string_view kExtension = ".gis";
  if (name.size() > kExtension.size() && strncasecmp(name.data() + name.size() - kExtension.size(),
                                                     kExtension.data(), kExtension.size()) == 0) {
    name.remove_suffix(kExtension.size());
  }
  const std::string base(name);
  const bool demo = base == "DEMO" || base == "demo";
  std::string reason;
  if (base.empty()) {
    reason = "no model name";
  } else if (!demo) {
    const std::string file = folder.empty() || folder.back() == '/' ? folder + base + ".gis"
                                                                    : folder + "/" + base + ".gis";
    const int error = platform::ReadFile(file, 1).dos_error;
    if (error != 0) reason = platform::DosErrorText(error);
  }
  if (reason.empty() && !folder.empty()) {
    const int error = platform::ChangeFolder(folder);
    if (error != 0) reason = platform::DosErrorText(error);
  }
  if (!reason.empty()) {
    platform::ConsoleWriteLine("The model " + std::string(argument) + " cannot be opened (" +
                               reason + "): please give its name.");
    return std::nullopt;
  }
  return base;
}

}  // namespace app
