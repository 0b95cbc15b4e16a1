// The shared machine: video memory, DAC, mouse driver, keyboard buffer, script, log and clock.
// Both back ends work on one Machine; only platform/ sees it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/default_palette.h"
#include "platform/event_log.h"
#include "platform/headless.h"
#include "platform/script.h"
#include "platform/session_recorder.h"

namespace platform {

struct MouseDriver {
  bool present = false;
  bool reset_done = false;
  int x = 0, y = 0;  // driver units
  int x_min = 0, x_max = 639, y_min = 0, y_max = 199;
  std::uint16_t buttons = 0;
  // The last pointer position the host or the script gave, in frame pixels: the driver maps it
  // into its limits again when they change.
  std::optional<std::pair<int, int>> host_pixel;
};

// Host input that came between two polls (while a delay waited): it is taken at the next poll,
// as a script would give it, so that a recorded session replays poll for poll.
struct HostInput {
  enum class Kind { kPointer, kButton, kKey, kClose, kScreenshot };
  Kind kind = Kind::kPointer;
  int x = 0, y = 0;  // kPointer: frame pixel; kButton: x is the bit, y is 1 for down
  char key = 0;
};

struct Machine {
  Options options;
  std::string program;
  std::unique_ptr<Backend> backend;

  std::uint8_t mode = kTextMode;
  PixelFrame memory{};
  DacTable dac{};

  MouseDriver mouse;
  std::deque<char> keys;

  std::optional<Script> script;
  std::size_t next_command = 0;
  std::unique_ptr<SessionRecorder> recorder;  // <PROGRAM>_RECORD

  bool in_poll = false;
  std::vector<HostInput> input_between_polls;

  EventLog log;
  std::uint64_t polls = 0;
  std::uint64_t virtual_ms = 0;

  bool tone_on = false;
  unsigned tone_hz = 0;
  std::uint64_t tone_ms = 0;  // delay time spent with the tone on

  bool close_requested = false;
  int shot_number = 0;

  std::vector<RecordedFrame> frames;
  std::uint64_t next_present_ms = 0;
};

// The running machine; started headless with default options when a service is used first.
Machine& TheMachine();

// One poll of the mouse or the keyboard (machine_input.cpp): 1 ms of script time.
void Poll();

// The headless back end (backend_headless.cpp).
std::unique_ptr<Backend> MakeHeadlessBackend(Machine& machine);

}  // namespace platform
