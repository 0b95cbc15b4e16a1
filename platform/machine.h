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
#include "platform/headless/headless.h"
#include "platform/script.h"
#include "platform/session_recorder.h"
#include "platform/text_screen.h"

namespace platform {

struct MouseDriver {
  bool present = false;
  bool reset_done = false;
  int x = 0, y = 0;  // driver units
  int x_min = 0, x_max = 639, y_min = 0, y_max = 199;
  std::uint16_t buttons = 0;
  // Buttons still down whose press is forgotten (MouseDriverForgetHeld): they read as up.
  std::uint16_t forgotten = 0;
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

// What belongs to the program that runs, not to the machine: a program of the suite run
// in-process (RunCommand) gets its own, and the parent's comes back whole when it ends.
struct ProgramState {
  Options options;
  std::string program;
  std::string title_detail;
  int shot_number = 0;
  PixelFrame memory{};
  DacTable dac{};
  MouseDriver mouse;
  bool program_handles_signals = false;  // see HandleEndSignalsInProgram()
  // What the running in-process child was handed over (RunCommandHandingOver).
  std::optional<std::vector<std::uint8_t>> handoff;
};

// Where the input comes from: a child with a session script of its own gets its own, and the
// parent's comes back when it ends.
struct InputState {
  std::deque<char> keys;
  std::optional<Script> script;
  std::size_t next_command = 0;
  std::uint64_t polls = 0;
};

struct Machine : ProgramState, InputState {
  std::unique_ptr<Backend> backend;

  std::uint8_t mode = kTextMode;
  TextScreen text{};

  std::size_t next_pace = 0;  // the place in the script's pace marks, for ScriptRecordedTime
  std::unique_ptr<SessionRecorder> recorder;  // <PROGRAM>_RECORD

  bool in_poll = false;
  std::vector<HostInput> input_between_polls;

  EventLog log;
  std::uint64_t virtual_ms = 0;

  bool tone_on = false;
  unsigned tone_hz = 0;
  std::uint64_t tone_ms = 0;  // delay time spent with the tone on

  bool close_requested = false;

  // The suite's programs linked in, and how deep in-process runs are nested (0: the program the
  // process started).
  std::vector<std::pair<std::string, ProgramEntry>> programs;
  int child_depth = 0;
  bool keeping_failure = false;  // see KeepFailureOnScreen()
  int notices = 0;               // notice lines since the last HoldNotices()
  bool unsaved_work = false;     // see SetUnsavedWork()
};

// Thrown by Exit() in a program run in-process; RunCommand catches it.
struct ChildExit {
  int code = 0;
};
// Thrown by Exit() when the back end starts the program afresh; RunMain catches it.
struct StartAgain {};

// The running machine. Using it before Init() or Start() aborts the program: nothing boots it
// implicitly.
Machine& TheMachine();

// One poll of the mouse or the keyboard (machine_input.cpp): 1 ms of script time.
void Poll();

// Reads and parses <PROGRAM>_SCRIPT (or the options' script text) into script; headless without
// any, an empty script, so that nothing ever waits forever. False with a reason when malformed.
bool LoadScript(const Options& options, std::optional<Script>& script, std::string& reason);
// The value of an environment variable, or nullptr when unset or empty.
const char* Env(const char* name);
std::string Upper(std::string_view s);
// Logs the tone still sounding, then "exit CODE".
void LogExit(Machine& m, int code);

// A shot or screenshot of what the screen shows: the 320×200 frame, or with the window console
// in text mode the 640×400 text screen (its cursor as headless time has it blink).
bool WriteShownScreen(const Machine& m, const std::string& path, std::string& reason);
// The session script has run out: its last command is done and the grace of polls after it
// (before the graphics mode stops with "script ended", or a line being read counts as ended)
// has passed.
bool ScriptUsedUp(const Machine& m);
// With the window console in a window a person looks at (no script), a failing program shows
// the text screen and waits for a key or the window's close before it ends, so that its last
// line can be read (console.cpp).
void KeepFailureOnScreen(Machine& m);

// A file was written, replaced or removed (dos_file.cpp): the back end hears of it.
void NoteFileChanged(const std::string& path);

// The headless back end (backend_headless.cpp).
std::unique_ptr<Backend> MakeHeadlessBackend(Machine& machine);

}  // namespace platform
