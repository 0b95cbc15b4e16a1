// Where the modeller's data files (font, icons, the sample model) are found: the working
// directory first, as on the original machine, then the program's own data folder, so that vek
// can be started in any folder of models.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The name to open for a data file: the working directory's file when there is one (names
// compared without regard to case), else the one beside the executable, else the one in
// ../share/vek from it; else the name itself, so that the open fails and reports that name.
std::string DataFileName(std::string_view name);

}  // namespace shell
