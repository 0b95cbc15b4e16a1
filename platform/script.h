// Session scripts: the mouse and keyboard of a program replaced by a timed list of commands.
// Script time counts polls only (1 ms each); a command takes effect once script time reaches it.
#pragma once

#include <cstdint>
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

struct Script {
  std::string name;  // the file, for messages
  std::vector<ScriptCommand> commands;
  std::uint64_t end_time = 0;  // script time after the last command and wait
};

// Parses a script. One command a line; a line whose first non-blank character is "#" is a
// comment, and so is a "#" after the arguments of any command but "type", whose text is the
// whole rest of its line after one blank. In that text a backslash starts a key of its own:
// "\n" Enter (code 13), "\b" Backspace, "\e" Escape, "\t" Tab, "\\" a backslash, "\xHH" any
// key code. False with "NAME line N: why" on the first malformed line.
bool ParseScript(std::string_view text, const std::string& name, Script& script,
                 std::string& error);

// A script text that parses to the same commands at the same times, with the same end time: a
// click comes back as a down, a wait and an up.
std::string FormatScript(const Script& script);

// The longest "wait" a script takes, in milliseconds (about a day); a longer pause is written as
// several.
inline constexpr std::uint64_t kLongestWait = 100'000'000;
// The "wait" lines that take script time from `from` to `to`.
std::string WaitLines(std::uint64_t from, std::uint64_t to);
// A key as a "type" line writes it: printable characters as they are, the others (and the
// backslash itself) as the escapes above, "\xHH" where there is no named one.
std::string EscapedKey(char key);

}  // namespace platform
