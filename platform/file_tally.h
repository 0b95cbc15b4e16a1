// What a reader found of the records a file's layout or its counts call for. The readers keep
// reading a file that ends early as the run time did (every missing byte is 26), but a file
// cut short is worth a line to the user: the next save would make the damage permanent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RecordCount {
  std::string what;  // "points", "palette entries", ...
  int complete = 0;  // records whose bytes all lie in the file
  int expected = 0;  // records the layout or the counts call for
  friend bool operator==(const RecordCount&, const RecordCount&) = default;
};
using FileTally = std::vector<RecordCount>;

// True when every record the file calls for lies in it.
bool FileIsWhole(const FileTally& tally);

// "Warning: NAME ends early: 3 of 5 points, 0 of 26 triangles complete; the missing bytes read
// as 26", or "" for a whole file.
std::string ShortFileLine(std::string_view file_name, const FileTally& tally);

// Writes that line on the console when the file was cut short.
void ReportShortFile(std::string_view file_name, const FileTally& tally);

}  // namespace platform
