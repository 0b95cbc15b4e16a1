// The child program of the run tests: it writes its arguments (and what was handed over to it)
// into "child.txt", logs a tone of its own and exits 7.
#include <string>

#include "platform/dos_file.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  platform::Init("childprobe");
  std::string text;
  for (int i = 1; i < argc; ++i) text += std::string(argv[i]) + "\n";
  if (const auto handed = platform::HandedOver()) {
    text += "handed " + std::string(handed->begin(), handed->end());
  }
  platform::ReplaceFileOrStop("child.txt", text);
  platform::ToneOn(100);
  platform::Delay(5);
  platform::ToneOff();
  platform::Exit(7);
}
