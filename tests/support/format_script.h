// A script written back as text, for checking the script reader: the text parses to the same
// commands at the same times, with the same end time (a click comes back as a down, a wait and
// an up).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/script.h"

namespace testsupport {

inline std::string FormatScript(const platform::Script& script) {
  std::string text;
  std::uint64_t now = 0;
  std::size_t mark = 0;
  // Every mark goes on the wait that reaches its time, one wait for each.
  auto wait_until = [&](std::uint64_t at) {
    while (mark < script.pace.size() && script.pace[mark].poll <= at) {
      const platform::PaceMark& m = script.pace[mark++];
      text += platform::WaitLines(now, m.poll, m.ms);
      now = std::max(now, m.poll);
    }
    text += platform::WaitLines(now, at);
    now = std::max(now, at);
  };
  for (const platform::ScriptCommand& c : script.commands) {
    wait_until(c.at);
    const char* button = c.button == 0 ? "left" : "right";
    switch (c.kind) {
      case platform::ScriptCommand::Kind::kMove:
        text += "move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        break;
      case platform::ScriptCommand::Kind::kDown:
        text += std::string("down ") + button + "\n";
        break;
      case platform::ScriptCommand::Kind::kUp:
        text += std::string("up ") + button + "\n";
        break;
      case platform::ScriptCommand::Kind::kType:
        text += "type ";
        for (const char k : c.text) text += platform::EscapedKey(k);
        text += "\n";
        break;
      case platform::ScriptCommand::Kind::kShot:
        text += "shot " + c.text + "\n";
        break;
      case platform::ScriptCommand::Kind::kClose:
        text += "close\n";
        break;
    }
  }
  wait_until(script.end_time);
  return text;
}

}  // namespace testsupport
