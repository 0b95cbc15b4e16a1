// Lines for the user about a failure: standard error, after whatever standard output holds.
#pragma once

#include <string_view>

namespace platform {

void ErrorLine(std::string_view text);

}  // namespace platform
