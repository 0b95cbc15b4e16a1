// The machine's input side: the mouse driver, the keyboard buffer, the host's input, and the
// poll that replays a session script and lets the back end take its events.
#include <algorithm>
#include <cstdio>

#include "platform/dos_file.h"
#include "platform/machine.h"

namespace platform {
namespace {

// Polls after the script is used up before a program still in mode 13h is ended, and before
// a line being read counts as ended.
constexpr std::uint64_t kScriptGracePolls = 10'000;
constexpr int kScriptEndedExitCode = 3;
constexpr int kBadShotExitCode = 2;

// Maps a frame pixel into the driver's current limits. With the modeller's limits of
// 0–2552 × 0–1592 (screen pixels shifted left by 3) pixel p lands on exactly 8·p.
void MapHostPixel(MouseDriver& d) {
  if (!d.host_pixel) return;
  const auto [px, py] = *d.host_pixel;
  d.x = d.x_min + px * (d.x_max - d.x_min) / (kFrameWidth - 1);
  d.y = d.y_min + py * (d.y_max - d.y_min) / (kFrameHeight - 1);
}

void ClampMouse(MouseDriver& d) {
  d.x = std::clamp(d.x, d.x_min, d.x_max);
  d.y = std::clamp(d.y, d.y_min, d.y_max);
}

// A button going down starts a new press and one coming up ends any press: either way nothing
// of a forgotten press is left.
void SetButton(MouseDriver& d, int bit, bool down) {
  const auto mask = static_cast<std::uint16_t>(1u << bit);
  d.buttons = static_cast<std::uint16_t>(down ? d.buttons | mask : d.buttons & ~mask);
  d.forgotten = static_cast<std::uint16_t>(d.forgotten & ~mask);
}

void TakeShot(Machine& m, const std::string& path, const std::string& what) {
  std::string reason;
  if (!WriteShownScreen(m, path, reason)) {
    ConsoleErrorLine(what + ": " + reason);
    Exit(kBadShotExitCode);
  }
  m.backend->ShotTaken(path);
}

void ApplyScript(Machine& m) {
  if (!m.script) return;
  Script& s = *m.script;
  while (m.next_command < s.commands.size() && s.commands[m.next_command].at <= m.polls) {
    const ScriptCommand& c = s.commands[m.next_command++];
    switch (c.kind) {
      case ScriptCommand::Kind::kMove:
        m.mouse.host_pixel = {c.x, c.y};
        MapHostPixel(m.mouse);
        break;
      case ScriptCommand::Kind::kDown:
      case ScriptCommand::Kind::kUp:
        SetButton(m.mouse, c.button, c.kind == ScriptCommand::Kind::kDown);
        break;
      case ScriptCommand::Kind::kType:
        for (char ch : c.text) m.keys.push_back(ch);
        break;
      case ScriptCommand::Kind::kShot:
        TakeShot(m, c.text, s.name + " line " + std::to_string(c.line));
        break;
      case ScriptCommand::Kind::kClose:
        m.close_requested = true;
        break;
    }
  }
  if (ScriptUsedUp(m) && m.mode == kGraphicsMode) {
    ConsoleErrorLine("script ended");
    Exit(kScriptEndedExitCode);
  }
}

void TakePointer(Machine& m, int x, int y) {
  m.mouse.host_pixel = {x, y};
  MapHostPixel(m.mouse);
  if (m.recorder) m.recorder->Move(m.polls, x, y);
}

void TakeButton(Machine& m, int bit, bool down) {
  SetButton(m.mouse, bit, down);
  if (m.recorder) m.recorder->Button(m.polls, bit, down);
}

void TakeKey(Machine& m, char key) {
  m.keys.push_back(key);
  if (m.recorder) m.recorder->Key(m.polls, key);
}

void TakeClose(Machine& m) {
  m.close_requested = true;
  if (m.recorder) m.recorder->Close(m.polls);
}

// F12: the first free name "<program>NNNN.png" in the working directory. A recording gets it as a
// "shot" line, so that the replay writes the same file with the same picture.
void TakeScreenshot(Machine& m) {
  for (int n = m.shot_number + 1; n < 10000; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.png", m.program.c_str(), n);
    if (!ResolveFileName(name)) {
      m.shot_number = n;
      std::string reason;
      if (WriteShownScreen(m, name, reason)) {
        m.backend->ScreenshotWritten(name);
      } else {
        ConsoleErrorLine(reason);
      }
      if (m.recorder) m.recorder->Shot(m.polls, name);
      return;
    }
  }
}

void Take(Machine& m, const HostInput& in) {
  switch (in.kind) {
    case HostInput::Kind::kPointer:
      TakePointer(m, in.x, in.y);
      break;
    case HostInput::Kind::kButton:
      TakeButton(m, in.x, in.y != 0);
      break;
    case HostInput::Kind::kKey:
      TakeKey(m, in.key);
      break;
    case HostInput::Kind::kClose:
      TakeClose(m);
      break;
    case HostInput::Kind::kScreenshot:
      TakeScreenshot(m);
      break;
  }
}

// Host input takes effect at a poll, as a script's does; what came while a delay waited waits
// for the next poll.
void HostInputCame(const HostInput& in) {
  Machine& m = TheMachine();
  if (m.in_poll) {
    Take(m, in);
  } else {
    m.input_between_polls.push_back(in);
  }
}

}  // namespace

// One poll of the mouse or the keyboard. Script time is the number of polls before this one,
// so the first poll sees the commands at time 0, and each poll is 1 ms of it.
void Poll() {
  Machine& m = TheMachine();
  if (m.options.headless) ++m.virtual_ms;
  m.in_poll = true;
  for (const HostInput& in : m.input_between_polls) Take(m, in);
  m.input_between_polls.clear();
  m.backend->Poll();
  ApplyScript(m);
  if (m.recorder) m.recorder->EndPoll();
  m.in_poll = false;
  ++m.polls;
  if (m.close_requested && !m.options.program_handles_close) Exit(0);
  EndAtSignal();
}

// ---- Mouse driver ------------------------------------------------------------------------------

bool MouseDriverReset() {
  Machine& m = TheMachine();
  MouseDriver& d = m.mouse;
  if (!m.options.mouse_present) return false;
  const auto host = d.host_pixel;
  d = MouseDriver{};
  d.present = true;
  d.reset_done = true;
  d.x = (d.x_min + d.x_max + 1) / 2;  // a reset centres the pointer
  d.y = (d.y_min + d.y_max + 1) / 2;
  d.host_pixel = host;
  MapHostPixel(d);
  return true;
}

MouseDriverState MouseDriverQuery() {
  Poll();
  const MouseDriver& d = TheMachine().mouse;
  if (!d.present) return {};
  return {static_cast<std::uint16_t>(d.x), static_cast<std::uint16_t>(d.y),
          static_cast<std::uint16_t>(d.buttons & ~d.forgotten)};
}

void MouseDriverForgetHeld(std::uint16_t mask) {
  MouseDriver& d = TheMachine().mouse;
  d.forgotten = static_cast<std::uint16_t>(d.forgotten | (d.buttons & mask));
}

void MouseDriverSetHorizontalLimits(std::int16_t min, std::int16_t max) {
  MouseDriver& d = TheMachine().mouse;
  if (!d.present) return;
  // The driver swaps limits given the wrong way round.
  d.x_min = std::min(min, max);
  d.x_max = std::max(min, max);
  MapHostPixel(d);
  ClampMouse(d);
}

void MouseDriverSetVerticalLimits(std::int16_t min, std::int16_t max) {
  MouseDriver& d = TheMachine().mouse;
  if (!d.present) return;
  d.y_min = std::min(min, max);
  d.y_max = std::max(min, max);
  MapHostPixel(d);
  ClampMouse(d);
}

// ---- Keyboard ----------------------------------------------------------------------------------

bool KeyWaiting() {
  Poll();
  return !TheMachine().keys.empty();
}

char ReadKey() {
  Machine& m = TheMachine();
  while (m.keys.empty()) Poll();
  const char key = m.keys.front();
  m.keys.pop_front();
  return key;
}

// ---- Host input ------------------------------------------------------------------------------

void HostPointerAt(int x, int y) {
  if (TheMachine().script) return;
  HostInputCame({HostInput::Kind::kPointer, std::clamp(x, 0, kFrameWidth - 1),
                 std::clamp(y, 0, kFrameHeight - 1), 0});
}

void HostButton(int bit, bool down) {
  if (TheMachine().script || bit < 0 || bit > 2) return;
  HostInputCame({HostInput::Kind::kButton, bit, down ? 1 : 0, 0});
}

void HostKey(char key) {
  if (!TheMachine().script) HostInputCame({HostInput::Kind::kKey, 0, 0, key});
}

void HostClose() {
  // A close asked for while a script replays still ends the replay.
  Machine& m = TheMachine();
  if (m.script) {
    m.close_requested = true;
  } else {
    HostInputCame({HostInput::Kind::kClose, 0, 0, 0});
  }
}

void HostScreenshot() {
  HostInputCame({HostInput::Kind::kScreenshot, 0, 0, 0});
}

// ---- Test input ------------------------------------------------------------------------------

void SetMouseUnits(int x, int y) {
  MouseDriver& d = TheMachine().mouse;
  d.host_pixel.reset();
  d.x = x;
  d.y = y;
  ClampMouse(d);
}

void SetMouseButtons(std::uint16_t buttons) {
  MouseDriver& d = TheMachine().mouse;
  // As the host's buttons: one that stays down keeps its press, forgotten or not.
  d.forgotten = static_cast<std::uint16_t>(d.forgotten & d.buttons & buttons);
  d.buttons = buttons;
}

void PushKeys(std::string_view keys) {
  for (char c : keys) TheMachine().keys.push_back(c);
}

bool ScriptUsedUp(const Machine& m) {
  return m.script && m.next_command == m.script->commands.size() &&
         m.polls >= m.script->end_time + kScriptGracePolls;
}

}  // namespace platform
