// The parser turns "click" and "wait" into times, so the machine only replays timed commands.
#include "platform/script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/byte_reader.h"
#include "platform/shown_text.h"
#include "platform/split_words.h"

namespace platform {
namespace {

// Strips spaces and tabs only, and returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A "#" starts a comment that runs to the line's end.
std::vector<std::string_view> Words(std::string_view s) {
  // Without a "#" find gives npos, and substr then keeps the whole line.
  return SplitWords(s.substr(0, s.find('#')));
}

// True only when the entire word is one decimal number within min and max, both included. An empty
// word, trailing characters ("12x") and a number too large for long long all fail. After a failure
// value may already be overwritten, so callers use it only on true.
bool ParseNumber(std::string_view word, long long min, long long max, long long& value) {
  const auto* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && value >= min && value <= max;
}

bool ParseButton(std::string_view word, int& button) {
  if (word == "left") {
    button = 0;
  } else if (word == "right") {
    button = 1;
  } else {
    return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A type line's text with its escapes turned into keys: "\n" Enter (13), "\b" Backspace (8),
// "\e" Escape (27), "\t" Tab (9), "\\" a backslash, "\xHH" the key of code HH.
bool UnescapeKeys(std::string_view text, std::string& keys, std::string& why) {
  keys.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys.push_back(text[i]);
      continue;
    }
    // Steps onto the character after the backslash; the check keeps the switch from reading past
    // the end when the backslash was the last one.
    if (++i == text.size()) {
      why = "a backslash ends the text (write \\\\ for one)";
      return false;
    }
    switch (text[i]) {
      case 'n':
        keys.push_back(13);
        break;
      case 'b':
        keys.push_back(8);
        break;
      case 'e':
        keys.push_back(27);
        break;
      case 't':
        keys.push_back(9);
        break;
      case '\\':
        keys.push_back('\\');
        break;
      case 'x': {
        // The bounds are tested before each digit is read, so a text ending in "\x" or "\x4" gives
        // -1 and the error below.
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          why = "\\x wants two hex digits";
          return false;
        }
        keys.push_back(static_cast<char>(high * 16 + low));
        // Skips the two digits; the loop's own ++i then leaves the last of them. For "\x41" the
        // key is 4 * 16 + 1 = 65, and reading goes on after the "1".
        i += 2;
        break;
      }
      default:
        why = std::string("unknown escape \\") + text[i];
        return false;
    }
  }
  return true;
}

// Seconds with at most three decimals, as whole milliseconds; at most the longest wait's worth of
// days, so that sums of them cannot overflow.
bool ParseSeconds(std::string_view word, std::uint64_t& ms) {
  const std::size_t dot = word.find('.');
  const std::string_view whole = word.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : word.substr(dot + 1);
  long long seconds = 0;
  if (!ParseNumber(whole, 0, 1'000'000'000, seconds)) return false;
  // "12" has no dot and passes, while "12." and "12.0005" are refused. The dot itself must be
  // tested, since the fraction is empty in both "12" and "12.".
  if (dot != std::string_view::npos && (fraction.empty() || fraction.size() > 3)) return false;
  long long thousandths = 0;
  if (!fraction.empty()) {
    if (!ParseNumber(fraction, 0, 999, thousandths)) return false;
    // Scales a short fraction by its missing digits: "12.5" gives 5, then 50, then 500, so ms
    // becomes 12500.
    for (std::size_t i = fraction.size(); i < 3; ++i) thousandths *= 10;
  }
  ms = static_cast<std::uint64_t>(seconds) * 1000 + static_cast<std::uint64_t>(thousandths);
  return true;
}

std::string Seconds(std::uint64_t ms) {
  std::string fraction = std::to_string(ms % 1000);
  // Pads with zeros to three digits, because ParseSeconds reads a fraction by its position: 12045
  // ms must become "12.045", not "12.45".
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(ms / 1000) + "." + fraction;
}

// The text of a type line that gives these keys: a backslash doubled, every control key and
// every byte outside printable ASCII as \xHH.
}  // namespace

// Works in one pass, with now as the running script time: each command is stamped with it, and
// only "wait" and "click" move it on. Since now never goes back, commands and pace marks come out
// in time order. The first bad line ends the parse, leaving in script whatever was read before it
// and end_time still 0.
bool ParseScript(std::string_view text, const std::string& name, Script& script,
                 std::string& error) {
  script = Script{};
  script.name = name;
  std::uint64_t now = 0;
  int line_number = 0;
  TextLines lines(text);
  std::string_view raw;
  while (lines.Next(raw)) {
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in the file.
    ++line_number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;

    auto fail = [&](const std::string& why) {
      std::ostringstream out;
      // The line is quoted as far as a reader takes it in; its control bytes are shown, not sent.
      constexpr std::size_t kQuoted = 80;
      const std::string_view quoted = FirstCharacters(line, kQuoted);
      out << name << " line " << line_number << ": " << why << ": " << ShownText(quoted)
          << (quoted.size() < line.size() ? "..." : "");
      error = out.str();
      return false;
    };
    ScriptCommand command;
    command.line = line_number;
    // Commands with no wait between them share one time and keep their order in the list.
    command.at = now;

    // "type" keeps its text as it stands, blanks and "#" included.
    const std::size_t verb_end = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, verb_end);
    if (verb == "type") {
      command.kind = ScriptCommand::Kind::kType;
      // The text starts after the one blank that follows the verb.
      std::string_view rest = raw.substr(raw.find_first_not_of(" \t") + 4);
      if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      std::string why;
      if (!UnescapeKeys(rest, command.text, why)) return fail(why);
      script.commands.push_back(command);
      continue;
    }

    const std::vector<std::string_view> words = Words(line);
    // The subtraction relies on the verb being words[0]; the line is known to start with neither a
    // blank nor "#", so cutting off a comment cannot remove the verb.
    const std::size_t args = words.size() - 1;
    long long a = 0;
    long long b = 0;
    if (verb == "move") {
      if (args != 2) return fail("move takes X and Y");
      if (!ParseNumber(words[1], 0, 319, a) || !ParseNumber(words[2], 0, 199, b)) {
        return fail("move wants X 0-319 and Y 0-199");
      }
      command.kind = ScriptCommand::Kind::kMove;
      command.x = static_cast<int>(a);
      command.y = static_cast<int>(b);
      script.commands.push_back(command);
    } else if (verb == "down" || verb == "up" || verb == "click") {
      if (args != 1 || !ParseButton(words[1], command.button)) {
        return fail(std::string(verb) + " takes left or right");
      }
      command.kind = verb == "up" ? ScriptCommand::Kind::kUp : ScriptCommand::Kind::kDown;
      script.commands.push_back(command);
      if (verb == "click") {
        // A click is a press and a release 50 ms apart, and the time stays advanced: after "wait
        // 100", "click left" gives a down at 100 and an up at 150, and the next command is stamped
        // 150.
        now += 50;
        command.kind = ScriptCommand::Kind::kUp;
        command.at = now;
        script.commands.push_back(command);
      }
    } else if (verb == "wait") {
      // The count is tested first, so that words[1], and words[2] and words[3] below, are read
      // only when they exist.
      if ((args != 1 && args != 3) ||
          !ParseNumber(words[1], 0, static_cast<long long>(kLongestWait), a)) {
        return fail("wait takes a number of milliseconds");
      }
      now += static_cast<std::uint64_t>(a);
      if (args == 3) {
        std::uint64_t ms = 0;
        if (words[2] != "until" || !ParseSeconds(words[3], ms)) {
          return fail("wait N until S wants S as seconds, such as 12.345");
        }
        // Equal times are allowed, falling ones are not: RecordedTimeAt subtracts neighbouring
        // marks as unsigned numbers, and a falling time would wrap round.
        if (!script.pace.empty() && ms < script.pace.back().ms) {
          return fail("the time goes back");
        }
        // The mark is added after now has moved, so it stands at the end of its wait.
        script.pace.push_back({now, ms});
      }
    } else if (verb == "close") {
      if (args != 0) return fail("close takes nothing");
      command.kind = ScriptCommand::Kind::kClose;
      script.commands.push_back(command);
    } else if (verb == "shot") {
      if (args != 1) return fail("shot takes one file name");
      command.kind = ScriptCommand::Kind::kShot;
      // The name is a single word cut from the line before any "#", so it can hold neither a blank
      // nor a "#".
      command.text = std::string(words[1]);
      script.commands.push_back(command);
    } else {
      return fail("unknown command");
    }
  }
  // Includes waits after the last command, which no command's time would show.
  script.end_time = now;
  return true;
}

// Splits the span so that no line exceeds what ParseScript accepts: 250,000,000 ms becomes two
// waits of 100,000,000 and one of 50,000,000. Only the last line carries the mark. An empty or
// reversed span without a mark gives an empty text.
std::string WaitLines(std::uint64_t from, std::uint64_t to, std::optional<std::uint64_t> until_ms) {
  std::string text;
  // A mark needs a wait to stand on, if only "wait 0".
  if (until_ms && to <= from) return "wait 0 until " + Seconds(*until_ms) + "\n";
  while (to > from) {
    const std::uint64_t step = std::min(to - from, kLongestWait);
    from += step;
    text += "wait " + std::to_string(step);
    if (until_ms && from == to) text += " until " + Seconds(*until_ms);
    text += "\n";
  }
  return text;
}

// Moves next until it counts the marks at or before poll, then interpolates to the following mark.
// With marks (100, 250) and (200, 650), poll 150 gives 250 + 0.5 * 400 = 450, and poll 50,
// measured from (0, 0), gives 125. Of several marks at one poll the last counts.
std::optional<double> RecordedTimeAt(const Script& script, std::uint64_t poll, std::size_t& next) {
  const std::vector<PaceMark>& pace = script.pace;
  if (pace.empty()) return std::nullopt;
  // A place kept from a script with more marks would index past the end of this one.
  if (next > pace.size()) next = 0;
  while (next > 0 && pace[next - 1].poll > poll) --next;
  while (next < pace.size() && pace[next].poll <= poll) ++next;
  const PaceMark before = next > 0 ? pace[next - 1] : PaceMark{};
  if (next == pace.size()) return static_cast<double>(before.ms);
  const PaceMark& after = pace[next];
  // The divisor cannot be zero: the loops leave before.poll at or below poll and after.poll above
  // it.
  const double share =
      static_cast<double>(poll - before.poll) / static_cast<double>(after.poll - before.poll);
  return static_cast<double>(before.ms) + share * static_cast<double>(after.ms - before.ms);
}

// The reverse of UnescapeKeys: what it returns, read back from a "type" line, gives the same key.
std::string EscapedKey(char key) {
  switch (key) {
    case 13:
      return "\\n";
    case 8:
      return "\\b";
    case 27:
      return "\\e";
    case 9:
      return "\\t";
    case '\\':
      return "\\\\";
    default:
      break;
  }
  // Made unsigned first, since a plain char may be negative and would then spoil the range test
  // and the index into kHex. Byte 233 gives digits 14 and 9, so "\xe9".
  const auto code = static_cast<unsigned char>(key);
  if (code >= 0x20 && code <= 0x7E) return std::string(1, key);
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("\\x") + kHex[code >> 4] + kHex[code & 15];
}

}  // namespace platform
