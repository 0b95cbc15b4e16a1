// A program for the window tests: shows a known picture in mode 13h and polls the mouse and
// keyboard in a tight loop, as the modeller's main loop does, answering commands on stdin:
//   text | graphics        switch mode (graphics draws the picture again)  → "ok"
//   pointer                the mouse driver's position and buttons         → "pointer X Y B"
//   keys                   the keys taken since the last "keys"            → "keys C C ..." (codes)
//   beep MS                a 440 Hz tone of MS milliseconds                → "ok"
//   polls N                N polls of the keyboard                         → "ok"
//   quit (or end of input) ends the program with exit 0
// Arguments: [scale] [audio on|off] [replay]. With "replay" a session script moves the pointer
// to frame pixel (100, 50) and then waits a minute. Prints "ready" once the picture is up.
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "tests/window/probe_pattern.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ProbeState {
  std::string keys;  // codes of the keys taken so far
};

void ShowPicture() {
  platform::SetVideoMode(platform::kGraphicsMode);
  platform::PixelFrame& frame = platform::VideoMemory();
  for (int y = 0; y < platform::kFrameHeight; ++y) {
    for (int x = 0; x < platform::kFrameWidth; ++x) {
      frame[y * platform::kFrameWidth + x] = window_test::PatternIndex(x, y);
    }
  }
  for (int i = window_test::kFirstPatternIndex; i <= window_test::kLastPatternIndex; ++i) {
    const window_test::Rgb6 c = window_test::PatternColour(i);
    platform::DacWrite(static_cast<std::uint8_t>(i), c.r, c.g, c.b);
  }
  const int units = window_test::kUnitsPerPixel;
  platform::MouseDriverSetHorizontalLimits(0, static_cast<std::int16_t>(319 * units));
  platform::MouseDriverSetVerticalLimits(0, static_cast<std::int16_t>(199 * units));
}

// One pass of a polling loop: the keyboard, then the mouse.
void PollOnce(ProbeState& state) {
  while (platform::KeyWaiting()) {
    state.keys += " " + std::to_string(static_cast<unsigned char>(platform::ReadKey()));
  }
  platform::MouseDriverQuery();
}

void PollFor(ProbeState& state, std::chrono::milliseconds time) {
  const Clock::time_point end = Clock::now() + time;
  while (Clock::now() < end) PollOnce(state);
}

bool InputWaiting() {
  pollfd fd{0, POLLIN, 0};
  return poll(&fd, 1, 0) > 0;
}

void Answer(ProbeState& state, const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  // Host events sent just before the command are taken first.
  PollFor(state, std::chrono::milliseconds(50));
  if (command == "text") {
    platform::SetVideoMode(platform::kTextMode);
    std::cout << "ok" << std::endl;
  } else if (command == "graphics") {
    ShowPicture();
    std::cout << "ok" << std::endl;
  } else if (command == "pointer") {
    const platform::MouseDriverState s = platform::MouseDriverQuery();
    std::cout << "pointer " << s.x << " " << s.y << " " << s.buttons << std::endl;
  } else if (command == "keys") {
    std::cout << "keys" << state.keys << std::endl;
    state.keys.clear();
  } else if (command == "beep") {
    unsigned ms = 0;
    in >> ms;
    platform::ToneOn(440);
    platform::Delay(ms);
    platform::ToneOff();
    std::cout << "ok" << std::endl;
  } else if (command == "polls") {
    unsigned long n = 0;
    in >> n;
    for (unsigned long i = 0; i < n; ++i) platform::KeyWaiting();
    std::cout << "ok" << std::endl;
  } else if (command == "quit") {
    platform::Exit(0);
  } else {
    std::cout << "unknown " << command << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Options options;
  options.scale = argc > 1 ? std::atoi(argv[1]) : 2;
  options.audio = !(argc > 2 && std::string(argv[2]) == "off");
  if (argc > 3 && std::string(argv[3]) == "replay")
    options.script_text = "move 100 50\nwait 60000\n";
  std::string reason;
  if (!platform::Start(options, reason)) {
    std::cerr << "window_probe: " << reason << std::endl;
    return 2;
  }
  platform::MouseDriverReset();
  ShowPicture();

  ProbeState state;
  PollFor(state, std::chrono::milliseconds(200));
  std::cout << "ready" << std::endl;
  for (unsigned long n = 0;; ++n) {
    PollOnce(state);
    // Looking at stdin costs a system call; every 64th pass keeps it out of the idle cost.
    if (n % 64 == 0 && InputWaiting()) {
      std::string line;
      if (!std::getline(std::cin, line)) platform::Exit(0);
      Answer(state, line);
    }
  }
}
