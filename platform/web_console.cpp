// In the web page the text-mode console is the page's dialogue pane: text goes to it, and a
// line is read from its input box, the program waiting (through Asyncify) until one is entered.
#include <emscripten.h>

#include <cstdlib>

#include "platform/platform.h"

EM_JS(void, vek_web_console_write, (const char* text, int length),
      { Module.vek.consoleWrite(UTF8ToString(text, length)); });
// A line typed in the page (or given in its address), as a malloc'd string; null at the end of
// input.
EM_ASYNC_JS(char*, vek_web_console_read_line, (), {
  const line = await Module.vek.consoleReadLine();
  if (line == null) return 0;
  const size = lengthBytesUTF8(line) + 1;
  const p = _malloc(size);
  stringToUTF8(line, p, size);
  return p;
});

namespace platform {

void ConsoleWrite(std::string_view text) {
  vek_web_console_write(text.data(), static_cast<int>(text.size()));
}

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite("\n");
}

bool ConsoleReadLine(std::string& line) {
  line.clear();
  char* typed = vek_web_console_read_line();
  if (typed == nullptr) return false;
  line = typed;
  std::free(typed);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace platform
