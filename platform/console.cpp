// The console: the terminal (standard output and input, one line at a time), or the text screen
// with the keyboard, where the typed line is echoed and edited as DOS's line input does.
#include <iostream>

#include "platform/machine.h"
#include "platform/shown_text.h"

namespace platform {
namespace {

// The longest line the text screen takes: the longest name the dialogue keeps.
constexpr std::size_t kLongestLine = 255;
constexpr char kEnter = 13;
constexpr char kBackspace = 8;
constexpr char kDelete = 127;

// Waits for a key; false when no more can come (the window closed, the script is used up).
bool WaitForKey(Machine& m) {
  while (m.keys.empty()) {
    if (CloseRequested() || ScriptUsedUp(m)) return false;
    Poll();
  }
  return true;
}

bool ReadLineFromKeys(Machine& m, std::string& line) {
  while (WaitForKey(m)) {
    const char c = m.keys.front();
    m.keys.pop_front();
    if (c == kEnter || c == '\n') {
      m.text.NewLine();
      return true;
    }
    if (c == kBackspace || c == kDelete) {
      if (!line.empty()) {
        line.pop_back();
        m.text.EraseBack();
      }
    } else if (static_cast<unsigned char>(c) >= 32 && line.size() < kLongestLine) {
      line.push_back(c);
      m.text.Put(static_cast<std::uint8_t>(c));
    }
  }
  return false;
}

}  // namespace

void ConsoleWrite(std::string_view raw) {
  const std::string text = ShownText(raw);
  Machine& m = TheMachine();
  if (m.options.window_console) {
    m.text.Write(text);
  } else {
    std::cout << text << std::flush;
  }
}

void ConsoleWriteLine(std::string_view raw) {
  const std::string text = ShownText(raw);
  Machine& m = TheMachine();
  if (m.options.window_console) {
    m.text.Write(text);
    m.text.NewLine();
  } else {
    std::cout << text << '\n' << std::flush;
  }
}

bool AnswerIsYes(std::string_view answer) {
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

bool ConsoleReadLine(std::string& line) {
  line.clear();
  Machine& m = TheMachine();
  if (m.options.window_console) {
    if (ReadLineFromKeys(m, line)) return true;
    EndAtSignal();  // a signal ends the wait for a line: the program ends, or goes its own way
    return false;
  }
  if (!std::getline(std::cin, line)) {
    if (m.recorder) m.recorder->Note(m.polls, "the terminal's input ended here");
    // A signal interrupts the wait for a line: the program ends, or goes its own way out.
    EndAtSignal();
    return false;
  }
  // A line typed on a DOS-style terminal or piped from a CR LF file keeps no CR.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A recording cannot replay the terminal: it notes the line for the replay's standard input.
  if (m.recorder) m.recorder->Note(m.polls, "typed in the terminal: " + line);
  return true;
}

void ConsoleErrorLine(std::string_view raw) {
  const std::string text = ShownText(raw);
  Machine& m = TheMachine();
  std::cout.flush();
  std::cerr << text << '\n' << std::flush;
  if (m.options.window_console) {
    m.text.Write(text);
    m.text.NewLine();
  }
  ++m.notices;
}

void ConsoleNoticeLine(std::string_view text) {
  ConsoleWriteLine(text);
  ++TheMachine().notices;
}

void HoldNotices() {
  Machine& m = TheMachine();
  const bool held = m.notices > 0;
  m.notices = 0;
  // Nobody reads along with a script, and the terminal keeps its lines.
  if (!held || !m.options.window_console || m.options.headless || m.script) return;
  m.text.Write("Press a key to go on.");
  m.text.NewLine();
  // A key typed ahead (an answer given before it was asked for) goes on at once; so does a press
  // of a mouse button that was up.
  const std::uint16_t down_before = m.mouse.buttons;
  while (m.keys.empty() && (m.mouse.buttons & ~down_before) == 0 && !CloseRequested()) Poll();
  if (!m.keys.empty()) m.keys.pop_front();
  MouseDriverForgetHeld(0x7);
}

void ConsoleClosingLine(std::string_view text) {
  ConsoleWriteLine(text);
  if (TheMachine().options.window_console) std::cerr << ShownText(text) << '\n' << std::flush;
}

void KeepFailureOnScreen(Machine& m) {
  // Not for an end a signal asked for, and only once: an end while it waits goes straight on.
  if (!m.options.window_console || m.options.headless || m.script || m.close_requested ||
      EndSignal() != 0 || m.keeping_failure) {
    return;
  }
  m.keeping_failure = true;
  // Back to text mode without clearing: the text screen holds the report.
  if (m.mode != kTextMode) {
    m.mode = kTextMode;
    m.dac = TextModePalette();
    m.backend->ModeChanged(kTextMode);
  }
  m.options.program_handles_close = true;
  m.keys.clear();
  while (m.keys.empty() && !CloseRequested()) Poll();  // a signal ends the wait too
}

}  // namespace platform
