// The icon sheet read from its text file, for the asset tools: a file that cannot be read or is
// not a sheet stops the tool.
#pragma once

#include "assets/icons/icon_sheet_text.h"

namespace icons {

// The sheet in the text file; on failure the reason goes to standard error and the tool exits
// (a file that cannot be read with the run time's error number, a file that is no sheet with 1).
IconSheet ReadIconSheetOrStop(const char* path);

}  // namespace icons
