// The text-mode console is the terminal: standard output and standard input, one line at a time.
#include <iostream>

#include "platform/platform.h"

namespace platform {

void ConsoleWrite(std::string_view text) {
  std::cout << text << std::flush;
}

void ConsoleWriteLine(std::string_view text) {
  std::cout << text << '\n' << std::flush;
}

bool ConsoleReadLine(std::string& line) {
  line.clear();
  if (!std::getline(std::cin, line)) {
    // A signal interrupts the wait for a line: the program ends, or goes its own way out.
    EndAtSignal();
    return false;
  }
  // A line typed on a DOS-style terminal or piped from a CR LF file keeps no CR.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace platform
