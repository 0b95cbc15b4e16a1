// A file that was there before cannot be given back once replaced; it is at least whole, old or
// new, as the modeller's own save leaves it.
#include "convert/replace_files.h"

#include "platform/dos_file.h"

namespace convert {

bool ReplaceFiles(const std::vector<OutputFile>& files, std::string& reason) {
  std::vector<std::string> created;
  for (const OutputFile& f : files) {
    const bool existed = platform::ResolveFileName(f.name).has_value();
    const int error = platform::ReplaceFile(f.name, f.bytes);
    if (error != 0) {
      reason = "cannot write " + f.name + ": " + std::string(platform::DosErrorText(error));
      for (const std::string& name : created) platform::RemoveFile(name);
      return false;
    }
    if (!existed) created.push_back(f.name);
  }
  return true;
}

}  // namespace convert
