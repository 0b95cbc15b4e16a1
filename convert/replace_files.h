// Putting several files of one result in place: each replaces its old file only once complete,
// and when one cannot be written, those of the set that did not exist before are taken away
// again, so a failed run leaves no part of its result behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace convert {

struct OutputFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// In the order given (a file another names should come first); false with a reason naming the
// file that failed.
bool ReplaceFiles(const std::vector<OutputFile>& files, std::string& reason);

}  // namespace convert
