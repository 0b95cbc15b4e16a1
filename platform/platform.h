// The machine under the programs: what DOS, the video BIOS, the VGA, the mouse driver, the
// keyboard and the speaker gave them, as plain services over a frame of bytes. Two back ends
// stand behind these calls: a real window (SDL2) and a headless one for tests and replays.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixel_frame.h"

namespace platform {

// ---- Start-up and end --------------------------------------------------------------------

// Which back end runs and how; Start() takes it, Init() fills it from the environment.
struct Options {
  bool headless = false;      // VEK_VIDEO=headless
  bool mouse_present = true;  // VEK_MOUSE=none makes the driver absent
  bool audio = true;          // VEK_AUDIO=off keeps the window back end silent
  int scale = 0;              // VEK_SCALE: window of 320·scale × 240·scale; 0 picks one
  std::string script_path;    // <PROGRAM>_SCRIPT: a session script replaces mouse and keys
  std::string script_text;    // a script given directly (tests); used when script_path is empty
  std::string log_path;       // VEK_LOG: one line per tone, mode switch, child run and exit
  std::string record_path;    // <PROGRAM>_RECORD: the hand's input written as a session script
  bool program_handles_close = false;  // see CloseRequested()
  // VEK_CONSOLE: the console on the text screen, shown in the window in text mode and typed into
  // with the window's keys (or the script's), instead of standard output and standard input.
  bool window_console = false;
};

// Reads the options from the environment for the named program ("vek" reads VEK_SCRIPT,
// "picgrab" PICGRAB_SCRIPT, ...) and starts the machine. A bad option or a malformed script
// stops the program with a message. VEK_CONSOLE=window or terminal chooses the console; unset,
// it is the window when the window back end runs and standard input is a terminal or nothing
// readable (a start from the desktop), else the terminal, so that answers piped or redirected
// into standard input keep working.
void Init(std::string_view program_name);
// Starts the machine with the given options; returns false with a reason when it cannot.
bool Start(const Options& options, std::string& reason);
// Ends the machine without ending the process (tests); Exit() calls it.
void Shutdown();
// Logs "exit CODE", closes the machine and ends the process with that code. In a program that
// another one runs in-process (RunCommand) it ends only that program: the run returns the code.
// A failing program (code not 0) with the console in a window a person looks at keeps its last
// text on the screen until a key or the window's close.
[[noreturn]] void Exit(int code);
// Runs the program's body and returns its result. Where the back end starts a program afresh
// after its end (the web page's "Start again"), Exit() leaves through here and the body runs
// again with everything new.
using ProgramBody = int (*)(int argc, char** argv);
int RunMain(int argc, char** argv, ProgramBody body);

// ---- Video BIOS and VGA -------------------------------------------------------------------

inline constexpr std::uint8_t kTextMode = 0x03;      // 80×25 colour text: the console
inline constexpr std::uint8_t kGraphicsMode = 0x13;  // 320×200, 256 colours

// Sets a video mode. Mode 13h clears video memory and loads the BIOS default palette; every mode
// set clears the text screen and puts its cursor at the top left.
void SetVideoMode(std::uint8_t mode);
std::uint8_t GetVideoMode();
// The video memory of mode 13h; it stays addressable in every mode.
PixelFrame& VideoMemory();

struct DacEntry {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const DacEntry&, const DacEntry&) = default;
};
// An entry as the DAC keeps it: the VGA DAC keeps 6 bits, so a written 255 is 63 there.
constexpr DacEntry DacKeptEntry(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
          static_cast<std::uint8_t>(blue & 63)};
}
// A component of 6 bits spread over 8, so that 63 becomes 255: what the window, the web page and
// the shots show of a DAC colour.
constexpr std::uint8_t DacTo8Bits(std::uint8_t c) {
  return static_cast<std::uint8_t>(((c & 63) << 2) | ((c & 63) >> 4));
}

// The VGA DAC keeps 6 bits: a written 255 reads back as 63.
void DacWrite(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// For the back ends (what they show) and the tests: the programs keep their palettes as values
// and never read the DAC back.
DacEntry DacRead(std::uint8_t index);
// Loads consecutive registers from first on (the BIOS block load); registers past 255 are not
// touched.
void DacLoadBlock(std::uint8_t first, std::span<const DacEntry> entries);

// ---- Mouse driver ---------------------------------------------------------------------------

struct MouseDriverState {
  std::uint16_t x = 0, y = 0;  // position in driver units
  std::uint16_t buttons = 0;   // bit 0 left, bit 1 right, bit 2 middle
};

// Function 0: true when a driver answers. It puts the pointer in the middle of its range.
bool MouseDriverReset();
// Function 3: the position and the buttons now. Each call is one poll.
MouseDriverState MouseDriverQuery();
// Functions 7 and 8: the range the position is clamped to, in driver units.
void MouseDriverSetHorizontalLimits(std::int16_t min, std::int16_t max);
void MouseDriverSetVerticalLimits(std::int16_t min, std::int16_t max);
// The buttons of the mask that are down now read as up until they have been let go and pressed
// anew: a press that has done its work, or one that began before a mode switch, never counts
// again however long it is held.
void MouseDriverForgetHeld(std::uint16_t mask);

// ---- Keyboard ---------------------------------------------------------------------------------

// True when a key waits in the keyboard buffer. Each call is one poll.
bool KeyWaiting();
// Takes the next key from the buffer, polling until one comes.
char ReadKey();

// ---- Speaker and time -------------------------------------------------------------------------

void ToneOn(unsigned frequency_hz);
void ToneOff();
void Delay(unsigned milliseconds);
// Keeps a drawing loop at a pace that does not depend on the machine: in the window it waits
// until interval_ms have passed since the previous call (at once when more have); headless it
// never waits and takes no time.
void PaceFrame(unsigned interval_ms);

// ---- Console (text mode) ----------------------------------------------------------------------

// The console is standard output and input (the terminal console) or the text screen with the
// keyboard (the window console, see Options::window_console). Control characters in what is
// written are shown in caret form, never sent (see shown_text.h).
void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text);
// Reads one line without its line end; false at the end of input. On the text screen the typed
// characters are echoed at the cursor, Backspace takes the last one back and Enter ends the
// line; the end of input is the window's close, or a used-up session script 10,000 polls on.
bool ConsoleReadLine(std::string& line);
// The answer to a "(Y/N)" question is a yes when it starts with "Y" or "y".
bool AnswerIsYes(std::string_view answer);
// A line about a failure (the run time's error report, a bad shot): on standard error, and on
// the text screen too with the window console, where the user looks.
void ConsoleErrorLine(std::string_view text);
// A line the user must read before the screen changes (a file missing or damaged): written as
// ConsoleWriteLine does, and noted for HoldNotices().
void ConsoleNoticeLine(std::string_view text);
// When notice lines were written since the last hold and the text screen is shown to a person
// (the window console, no script), ends them with "Press a key to go on." and waits for a key
// (or the window's close). A script, the terminal console or a headless run goes on at once.
void HoldNotices();
// A line the program says as it ends (where its work was kept): on the console, and with the
// window console on standard error too, since the window closes with the program.
void ConsoleClosingLine(std::string_view text);

// ---- Child programs ---------------------------------------------------------------------------

// Runs a program "through the command interpreter": the command text is "/C name args", the
// program is looked up without regard to case and without ".exe" beside the running executable,
// then on PATH, started directly (no shell) and waited for. Returns its exit code, or -1 when it
// could not be found or started.
int RunCommand(std::string_view command_text);
// RunCommand with a hand-over of this run's own: the child reads the bytes with HandedOver(), so
// that programs started at the same time in one folder never read each other's. A program run
// in-process gets them in memory; one started as a process of its own gets a file made for this
// run only, named by the environment variable VEK_HANDOFF and removed when the child has ended.
int RunCommandHandingOver(std::string_view command_text, std::span<const std::uint8_t> handoff);
// What the program that started this one handed over with RunCommandHandingOver; nothing when it
// handed nothing over (or the file cannot be read).
std::optional<std::vector<std::uint8_t>> HandedOver();

// The running executable's full name ("" when it cannot be told).
std::string ExecutablePath();
// The folder the running executable lies in ("" when it cannot be told).
std::string ExecutableFolder();

// A program of the suite linked into the running one: RunCommand runs it in-process, on this
// machine (the same window, keyboard, log and session script), instead of starting its
// executable. The entry returns the exit code or ends through Exit(). Around the run the parent's
// mode, DAC, video memory and mouse driver come back as they were; the text screen stays as the
// child left it, as the text mode's memory does. With its own <PROGRAM>_SCRIPT the child gets
// that script and a keyboard buffer of its own, as a separate process would.
using ProgramEntry = int (*)();
void AddProgram(std::string_view name, ProgramEntry entry);

// ---- Signals that ask the program to end ------------------------------------------------------

// SIGINT, SIGTERM and SIGHUP are noted, not obeyed at once (Init() sets this up): unless the
// program handles them, it ends at its next poll or console read with exit code 128 + the
// signal's number, so a file being written is always finished first.
void CatchEndSignals();
// The signal noted, 0 when none came.
int EndSignal();
// While the program handles them (the modeller with a model open), a noted signal makes
// CloseRequested() true, so every loop leaves as for a closed window, and a console read returns
// false; the program then keeps its work and ends itself. Handing them back ends the program at
// once if one is already noted.
void HandleEndSignalsInProgram(bool program_handles);
// Ends the program now (exit code 128 + the signal) if a signal was noted and the program does
// not handle it.
void EndAtSignal();

// ---- Window ---------------------------------------------------------------------------------

// True once the user closed the window, or once a signal that the program handles asked it to
// end. Unless the options say the program handles it, the
// machine ends the program itself (exit 0) at the next poll.
bool CloseRequested();
// The program looks at CloseRequested() itself and leaves through its own quit path.
void HandleCloseInProgram();
// The window's title is the running program's name, then " - " and this detail when there is
// one (the model the modeller works on, the picture picgrab cuts).
void SetTitleDetail(std::string_view detail);
// Whether the program holds work not yet saved (a changed model): the web page asks before it
// is left while it does. Leaving the window goes through the program's own quit path instead.
void SetUnsavedWork(bool unsaved);

}  // namespace platform
