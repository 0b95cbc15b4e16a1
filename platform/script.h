// Session scripts: the mouse and keyboard of a program replaced by a timed list of commands.
// Script time counts polls only (1 ms each); a command takes effect once script time reaches it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptCommand {
  enum class Kind { kMove, kDown, kUp, kType, kShot, kClose };
  Kind kind = Kind::kMove;
  std::uint64_t at = 0;  // script time at which it takes effect
  int x = 0, y = 0;      // kMove: screen pixel
  int button = 0;        // kDown, kUp: bit 0 left, 1 right
  std::string text;      // kType: the characters; kShot: the file
  int line = 0;          // where it stands in the script
};

// Where a recording's wall clock stood: script time `poll` was reached `ms` milliseconds after
// the recording began.
struct PaceMark {
  std::uint64_t poll = 0;
  std::uint64_t ms = 0;
};

struct Script {
  std::string name;  // the file, for messages
  std::vector<ScriptCommand> commands;
  std::uint64_t end_time = 0;  // script time after the last command and wait
  std::vector<PaceMark> pace;  // in script order; empty for a script written by hand
};

// The recorded wall-clock time at script time `poll`, in ms: between two marks the polls share
// the time between them evenly; before the first mark the clock runs from (0, 0), after the
// last it stands. None for a script without marks. `next` is the caller's place in the marks,
// for polls asked in order.
std::optional<double> RecordedTimeAt(const Script& script, std::uint64_t poll, std::size_t& next);

// Parses a script. One command a line; a line whose first non-blank character is "#" is a
// comment, and so is a "#" after the arguments of any command but "type", whose text is the
// whole rest of its line after one blank. In that text a backslash starts a key of its own:
// "\n" Enter (code 13), "\b" Backspace, "\e" Escape, "\t" Tab, "\\" a backslash, "\xHH" any
// key code. "wait N" lets N polls (1 ms each) pass; a recording writes "wait N until S", where S
// is the wall-clock time in seconds (to the millisecond) since the recording began at which the
// N polls were over: a replay in the window keeps to that pace, a headless one counts the polls
// alone. False with "NAME line N: why" on the first malformed line.
bool ParseScript(std::string_view text, const std::string& name, Script& script,
                 std::string& error);

// The longest "wait" a script takes, in milliseconds (about a day); a longer pause is written as
// several.
inline constexpr std::uint64_t kLongestWait = 100'000'000;
// The "wait" lines that take script time from `from` to `to`; with `until_ms`, the last of them
// says the wall-clock time at which `to` was reached.
std::string WaitLines(std::uint64_t from, std::uint64_t to,
                      std::optional<std::uint64_t> until_ms = std::nullopt);
// A key as a "type" line writes it: printable characters as they are, the others (and the
// backslash itself) as the escapes above, "\xHH" where there is no named one.
std::string EscapedKey(char key);

}  // namespace platform
