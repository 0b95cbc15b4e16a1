// The line goes through the console like every other message of the programs.
#include "platform/file_tally.h"

#include "platform/platform.h"

namespace platform {

// Stops at the first record with fewer complete than expected; an empty tally or a surplus counts
// as whole. Both functions below decide by it.
bool FileIsWhole(const FileTally& tally) {
  for (const RecordCount& r : tally) {
    if (r.complete < r.expected) return false;
  }
  return true;
}

std::string ShortFileLine(std::string_view file_name, const FileTally& tally) {
  if (FileIsWhole(tally)) return "";
  std::string line = "Warning: " + std::string(file_name) + " ends early: ";
  // Full records are listed too: 5 of 5 and 0 of 26 both appear once one falls short.
  for (std::size_t i = 0; i < tally.size(); ++i) {
    if (i > 0) line += ", ";
    line += std::to_string(tally[i].complete) + " of " + std::to_string(tally[i].expected) + " " +
            tally[i].what;
  }
  return line + " complete; the missing bytes read as 26";
}

void ReportShortFile(std::string_view file_name, const FileTally& tally) {
  // Without this test a whole file would send an empty line to the console.
  if (!FileIsWhole(tally)) ConsoleNoticeLine(ShortFileLine(file_name, tally));
}

}  // namespace platform
