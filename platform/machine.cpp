// The machine the programs run on: start-up from the environment, video memory and DAC, the
// mouse driver, the keyboard buffer, the speaker, and the poll that drives scripts and back ends.
#include "platform/machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/dos_file.h"
#include "platform/png_writer.h"

namespace platform {
namespace {

std::unique_ptr<Machine> g_machine;

constexpr int kBadOptionExitCode = 2;

// A setting the machine cannot start with ends the program before there is a machine to end:
// the line says which, and the exit code is the one for a command used wrongly.
[[noreturn]] void RefuseSetting(const std::string& line) {
  std::cerr << line << "\n";
  std::exit(kBadOptionExitCode);
}

void LogLine(Machine& m, const std::string& line) {
  m.log.Write(line);
}

void LogTone(Machine& m) {
  if (!m.tone_on) return;
  LogLine(m, "beep " + std::to_string(m.tone_hz) + " " + std::to_string(m.tone_ms));
  m.tone_on = false;
}

bool StartMachine(std::unique_ptr<Machine>& slot, const Options& options,
                  const std::string& program, std::string& reason) {
  auto m = std::make_unique<Machine>();
  m->options = options;
  m->program = program;
  m->dac = TextModePalette();
  if (!options.log_path.empty() && !m->log.Open(options.log_path, reason)) return false;

  if (!LoadScript(options, m->script, reason)) return false;

  if (!options.record_path.empty()) {
    if (!options.script_path.empty() || !options.script_text.empty()) {
      reason = "a session cannot be recorded while a script replays one";
      return false;
    }
    m->recorder = std::make_unique<SessionRecorder>();
    if (!m->recorder->Open(options.record_path, program, options.window_console, reason)) {
      return false;
    }
  }

  if (options.headless) {
    m->backend = MakeHeadlessBackend(*m);
  } else {
    m->backend = MakeWindowBackend(options, reason);
    if (!m->backend) return false;
  }
  slot = std::move(m);
  return true;
}

// Standard input a person types into, or none at all (a start from the desktop gives
// /dev/null or nothing): the window is then where the dialogue happens. A pipe, a file or a
// socket brings answers of their own.
bool StdinCarriesAnswers() {
  struct stat st;
  if (fstat(0, &st) != 0) return false;
  return S_ISFIFO(st.st_mode) || S_ISREG(st.st_mode) || S_ISSOCK(st.st_mode);
}

}  // namespace

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool LoadScript(const Options& options, std::optional<Script>& script, std::string& reason) {
  Options o = options;
  if (!o.script_path.empty()) {
    ReadResult r = ReadFile(o.script_path, kMostScriptBytes);
    if (r.dos_error != 0) {
      reason =
          "cannot read the script " + o.script_path + ": " + std::string(DosErrorText(r.dos_error));
      return false;
    }
    if (r.cut) {
      reason = "the script " + o.script_path + " is longer than the " +
               std::to_string(kMostScriptBytes >> 20) + " MB a script may hold";
      return false;
    }
    o.script_text.assign(r.bytes.begin(), r.bytes.end());
  }
  script.reset();
  // Headless without a script behaves as with an empty one, so that nothing ever waits forever.
  if (!o.script_path.empty() || !o.script_text.empty() || o.headless) {
    Script s;
    const std::string name = o.script_path.empty() ? "script" : o.script_path;
    if (!ParseScript(o.script_text, name, s, reason)) return false;
    script = std::move(s);
  }
  return true;
}

void LogExit(Machine& m, int code) {
  LogTone(m);
  LogLine(m, "exit " + std::to_string(code));
}

Machine& TheMachine() {
  // A program that needs the DOS machine starts it (Init, Start). A use without a start is a
  // fault in the caller, caught here rather than met by booting one behind its back, so that a
  // file tool or a fuzz target never runs a DOS machine unseen.
  if (!g_machine) {
    std::fputs("platform: a machine service was used before platform::Init or platform::Start\n",
               stderr);
    std::abort();
  }
  return *g_machine;
}

// ---- Start-up and end ------------------------------------------------------------------------

bool Start(const Options& options, std::string& reason) {
  Shutdown();
  return StartMachine(g_machine, options, "program", reason);
}

void Init(std::string_view program_name) {
  Options o;
  if (const char* v = Env("VEK_VIDEO")) {
    const std::string video = v;
    if (video == "headless") {
      o.headless = true;
    } else if (video != "window") {
      RefuseSetting("VEK_VIDEO must be headless or window, not " + video);
    }
  }
  if (const char* v = Env("VEK_MOUSE")) o.mouse_present = std::string(v) != "none";
  if (const char* v = Env("VEK_AUDIO")) o.audio = std::string(v) != "off";
  if (const char* v = Env("VEK_SCALE")) {
    const int scale = std::atoi(v);
    if (scale < 1 || scale > 16) {
      RefuseSetting("VEK_SCALE must be a whole number 1-16 (window 320N x 240N)");
    }
    o.scale = scale;
  }
  const std::string script_var = Upper(program_name) + "_SCRIPT";
  if (const char* v = Env(script_var.c_str())) o.script_path = v;
  if (const char* v = Env("VEK_LOG")) o.log_path = v;
  const std::string record_var = Upper(program_name) + "_RECORD";
  if (const char* v = Env(record_var.c_str())) o.record_path = v;
  if (const char* v = Env("VEK_CONSOLE")) {
    const std::string console = v;
    if (console != "window" && console != "terminal") {
      RefuseSetting("VEK_CONSOLE must be window or terminal, not " + console);
    }
    o.window_console = console == "window";
  } else {
    o.window_console = !o.headless && !StdinCarriesAnswers();
  }

  CatchEndSignals();
  // A program killed while it wrote a file left its temporary file behind.
  RemoveStaleTemporaries("");
  std::string reason;
  Shutdown();
  if (!StartMachine(g_machine, o, std::string(program_name), reason)) {
    RefuseSetting(std::string(program_name) + ": " + reason);
  }
  g_machine->backend->TitleChanged(WindowTitle());
}

void Shutdown() {
  if (!g_machine) return;
  LogTone(*g_machine);
  g_machine.reset();
}

void Exit(int code) {
  std::cout.flush();
  if (g_machine && g_machine->child_depth > 0) {
    LogExit(*g_machine, code);
    throw ChildExit{code};  // back to the RunCommand that started the program
  }
  if (g_machine) {
    Machine& m = *g_machine;
    LogExit(m, code);
    if (m.recorder) m.recorder->Finish(m.polls, code);
    if (m.backend->OffersStartAgain()) {
      // The end shows on the text screen, under what was written before it.
      if (m.mode != kTextMode) {
        m.mode = kTextMode;
        m.dac = TextModePalette();
        m.backend->ModeChanged(kTextMode);
      }
      m.text.Write(m.program + " has ended (exit code " + std::to_string(code) +
                   "). Press a key to start it again.");
      m.text.NewLine();
      if (m.backend->WaitToStartAgain(code)) {
        Shutdown();
        throw StartAgain{};
      }
    }
    if (code != 0) KeepFailureOnScreen(m);
  }
  Shutdown();
  std::exit(code);
}

int RunMain(int argc, char** argv, ProgramBody body) {
  while (true) {
    try {
      return body(argc, argv);
    } catch (const StartAgain&) {
      // everything starts anew
    }
  }
}

void NoteFileChanged(const std::string& path) {
  if (g_machine) g_machine->backend->FileChanged(path);
}

// ---- Video BIOS and VGA ----------------------------------------------------------------------

void SetVideoMode(std::uint8_t mode) {
  Machine& m = TheMachine();
  m.mode = mode;
  m.text.Clear();
  if (mode == kGraphicsMode) {
    m.memory.fill(0);
    m.dac = DefaultGraphicsPalette();
    LogLine(m, "mode 13h");
  } else {
    m.dac = TextModePalette();
    char name[16];
    std::snprintf(name, sizeof name, "%02Xh", mode);
    LogLine(m, mode == kTextMode ? "mode text" : std::string("mode ") + name);
  }
  // A press that began before the switch belongs to what was on the screen then (the cell that
  // asked for the dialogue, the dialogue's window): after it, the held buttons read as up until
  // they are let go, so the first press after the return is a press and the old one never
  // counts again.
  MouseDriverForgetHeld(0x7);
  m.backend->ModeChanged(mode);
}

std::uint8_t GetVideoMode() {
  return TheMachine().mode;
}

PixelFrame& VideoMemory() {
  return TheMachine().memory;
}

void DacWrite(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // The VGA DAC keeps 6 bits.
  TheMachine().dac[index] = {static_cast<std::uint8_t>(red & 63),
                             static_cast<std::uint8_t>(green & 63),
                             static_cast<std::uint8_t>(blue & 63)};
}

DacEntry DacRead(std::uint8_t index) {
  return TheMachine().dac[index];
}

void DacLoadBlock(std::uint8_t first, std::span<const DacEntry> entries) {
  const std::size_t count = std::min<std::size_t>(entries.size(), 256u - first);
  for (std::size_t i = 0; i < count; ++i) {
    const DacEntry& e = entries[i];
    DacWrite(static_cast<std::uint8_t>(first + i), e.red, e.green, e.blue);
  }
}

// ---- Speaker and time --------------------------------------------------------------------------

void ToneOn(unsigned frequency_hz) {
  Machine& m = TheMachine();
  LogTone(m);
  m.tone_on = true;
  m.tone_hz = frequency_hz;
  m.tone_ms = 0;
  m.backend->ToneOn(frequency_hz);
}

void ToneOff() {
  Machine& m = TheMachine();
  LogTone(m);
  m.backend->ToneOff();
}

void Delay(unsigned milliseconds) {
  Machine& m = TheMachine();
  if (m.tone_on) m.tone_ms += milliseconds;
  if (m.options.headless) m.virtual_ms += milliseconds;
  m.backend->Delay(milliseconds);
}

void PaceFrame(unsigned interval_ms) {
  TheMachine().backend->PaceFrame(interval_ms);
}

// ---- Window ------------------------------------------------------------------------------------

bool CloseRequested() {
  Machine& m = TheMachine();
  return m.close_requested || (m.program_handles_signals && EndSignal() != 0);
}

void HandleCloseInProgram() {
  TheMachine().options.program_handles_close = true;
}

void SetUnsavedWork(bool unsaved) {
  Machine& m = TheMachine();
  if (m.unsaved_work == unsaved) return;
  m.unsaved_work = unsaved;
  m.backend->UnsavedWorkChanged(unsaved);
}

// ---- For the back ends -------------------------------------------------------------------------

const PixelFrame& ShownFrame() {
  return TheMachine().memory;
}
DacEntry ShownDac(std::uint8_t index) {
  return TheMachine().dac[index];
}
const TextScreen& ShownText() {
  return TheMachine().text;
}
std::string WindowTitle() {
  const Machine& m = TheMachine();
  return m.title_detail.empty() ? m.program : m.program + " - " + m.title_detail;
}
void SetTitleDetail(std::string_view detail) {
  Machine& m = TheMachine();
  m.title_detail = detail;
  m.backend->TitleChanged(WindowTitle());
}
bool ScriptDriven() {
  return TheMachine().script.has_value();
}
std::uint64_t ScriptTime() {
  return TheMachine().polls;
}
std::optional<double> ScriptRecordedTime() {
  Machine& m = TheMachine();
  if (!m.script) return std::nullopt;
  return RecordedTimeAt(*m.script, m.polls, m.next_pace);
}

namespace {

// Paints what text mode shows now (the text screen, its cursor by the time given).
void PaintShownText(const Machine& m, std::uint64_t time_ms, TextPixels& pixels) {
  PaintTextScreen(m.text, CursorLit(time_ms), pixels);
}

}  // namespace

bool WriteShownScreen(const Machine& m, const std::string& path, std::string& reason) {
  if (m.mode == kTextMode && m.options.window_console) {
    auto pixels = std::make_unique<TextPixels>();
    PaintShownText(m, m.options.headless ? m.virtual_ms : 0, *pixels);
    return WriteIndexedPng(path, pixels->data(), kTextPixelWidth, kTextPixelHeight, m.dac, reason);
  }
  return WritePng(path, m.memory, m.dac, reason);
}

// ---- Headless hooks ----------------------------------------------------------------------------

const std::vector<std::string>& EventLines() {
  return TheMachine().log.Lines();
}
std::uint64_t VirtualTime() {
  return TheMachine().virtual_ms;
}
std::uint64_t PollCount() {
  return TheMachine().polls;
}
const TextScreen& TextScreenNow() {
  return TheMachine().text;
}

}  // namespace platform
