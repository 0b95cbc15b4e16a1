// A small program of the machine for end-to-end runs: it draws a known frame in mode 13h, waits
// for keys, beeps, can start a child program, and ends.
//   "q"  beep 550 Hz for 100 ms, back to text mode, exit 0
//   "r"  run "/C ChildProbe.exe from-probe" (in text mode, as the modeller does)
//   "x"  exit 9 while still in mode 13h
// Started as "probe", it reads PROBE_SCRIPT. "probe replace NAME" only writes "replaced" to NAME
// by the replace path and ends, for a trace of the calls that takes.
#include <cstdint>
#include <string>

#include "platform/dos_file.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "replace") {
    const std::string text = "replaced";
    return platform::ReplaceFile(
               argv[2], {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) == 0
               ? 0
               : 1;
  }
  platform::Init("probe");
  platform::SetVideoMode(platform::kGraphicsMode);
  platform::PixelFrame& frame = platform::VideoMemory();
  for (int y = 0; y < platform::kFrameHeight; ++y) {
    for (int x = 0; x < platform::kFrameWidth; ++x) {
      frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)] =
          static_cast<std::uint8_t>((x / 40) + 8 * (y / 50));
    }
  }
  platform::DacWrite(1, 255, 0, 0);  // full red
  platform::DacWrite(2, 0, 32, 63);
  while (true) {
    if (!platform::KeyWaiting()) continue;
    switch (platform::ReadKey()) {
      case 'q':
        platform::ToneOn(550);
        platform::Delay(100);
        platform::ToneOff();
        platform::SetVideoMode(platform::kTextMode);
        platform::Exit(0);
      case 'r':
        platform::SetVideoMode(platform::kTextMode);
        platform::ConsoleWriteLine(
            "child said " + std::to_string(platform::RunCommand("/C ChildProbe.exe from-probe")));
        platform::SetVideoMode(platform::kGraphicsMode);
        break;
      case 'x':
        platform::Exit(9);
      default:
        break;
    }
  }
}
