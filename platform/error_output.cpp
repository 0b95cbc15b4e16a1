// Standard output is flushed first so that the two streams read in order in a terminal.
#include "platform/error_output.h"

#include <iostream>

namespace platform {

void ErrorLine(std::string_view text) {
  std::cout.flush();
  std::cerr << text << '\n' << std::flush;
}

}  // namespace platform
