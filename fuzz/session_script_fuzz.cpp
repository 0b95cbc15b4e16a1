// libFuzzer target: any bytes as a session script. A script that parses, printed and parsed
// again, is the same script; one that does not parse names the file and a line in it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/script.h"
#include "tests/support/format_script.h"

namespace {

bool SameScript(const platform::Script& a, const platform::Script& b) {
  if (a.commands.size() != b.commands.size() || a.end_time != b.end_time) return false;
  if (a.pace.size() != b.pace.size()) return false;
  for (std::size_t i = 0; i < a.pace.size(); ++i) {
    if (a.pace[i].poll != b.pace[i].poll || a.pace[i].ms != b.pace[i].ms) return false;
  }
  for (std::size_t i = 0; i < a.commands.size(); ++i) {
    const platform::ScriptCommand& x = a.commands[i];
    const platform::ScriptCommand& y = b.commands[i];
    if (x.kind != y.kind || x.at != y.at || x.x != y.x || x.y != y.y || x.button != y.button ||
        x.text != y.text) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Script first;
  std::string error;
  if (!platform::ParseScript(text, "fuzz.txt", first, error)) {
    fuzz::Require(error.starts_with("fuzz.txt line "), "an error names the file and the line");
    return 0;
  }
  std::uint64_t last = 0;
  for (const platform::ScriptCommand& c : first.commands) {
    fuzz::Require(c.at >= last && c.at <= first.end_time, "commands come in time order");
    last = c.at;
    if (c.kind == platform::ScriptCommand::Kind::kMove) {
      fuzz::Require(c.x >= 0 && c.x < 320 && c.y >= 0 && c.y < 200, "moves stay on the screen");
    }
  }
  // A recording's clock never runs back, whichever polls it is asked about.
  std::size_t next = 0;
  double last_ms = 0;
  for (const platform::ScriptCommand& c : first.commands) {
    const std::optional<double> ms = platform::RecordedTimeAt(first, c.at, next);
    fuzz::Require(ms.has_value() == !first.pace.empty(), "times only for a recording");
    if (!ms) break;
    fuzz::Require(*ms >= last_ms, "the recorded clock never runs back");
    last_ms = *ms;
  }
  const std::string printed = testsupport::FormatScript(first);
  platform::Script second;
  fuzz::Require(platform::ParseScript(printed, "fuzz.txt", second, error),
                "a printed script parses");
  fuzz::Require(SameScript(first, second), "a printed script parses the same");
  return 0;
}
