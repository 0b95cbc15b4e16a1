// Parses the text picture of the icon sheet, placing icon n at its cell of the 6×3 grid.
#include "assets/icons/icon_sheet_text.h"

#include <charconv>
#include <vector>

#include "platform/byte_reader.h"

namespace icons {
namespace {

// Collects the lines up front so that the parser can look ahead by index: row r of the icon whose
// header is line i is line i + 1 + r.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  platform::TextLines in(text);
  for (std::string_view line; in.Next(line);) lines.push_back(line);
  return lines;
}

}  // namespace

// The sheet is cleared first and filled as the text is read, so after a failure it can hold some
// of the icons. On success the error string is left as it was.
bool ParseIconSheet(std::string_view text, IconSheet& sheet, std::string& error) {
  sheet = IconSheet{};
  const std::vector<std::string_view> lines = Lines(text);
  std::array<bool, import::kIconCount> seen{};
  // Takes a zero-based index and reports it counted from 1; it returns false so that a caller can
  // report and leave in one statement.
  auto fail = [&error](std::size_t line, const std::string& why) {
    error = "line " + std::to_string(line + 1) + ": " + why;
    return false;
  };
  constexpr std::string_view kHeader = "icon ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Only lines between icons get here, so a pixel row that starts with "#" is not mistaken for a
    // comment.
    if (line.empty() || line.front() == '#') continue;
    if (!line.starts_with(kHeader)) return fail(i, "expected \"icon N: name\"");
    int n = 0;
    const char* first = line.data() + kHeader.size();
    // For "icon 7: cube" this gives n = 7 and leaves end at the colon. A leading space or a number
    // too large for int sets ec.
    const auto [end, ec] = std::from_chars(first, line.data() + line.size(), n);
    if (ec != std::errc() || n < 1 || n > import::kIconCount)
      return fail(i, "icon number must be 1-18");
    // The end test must come first: a line that stops after the number has no character to read at
    // end.
    if (end == line.data() + line.size() || *end != ':') return fail(i, "expected \":\" after N");
    if (seen[static_cast<std::size_t>(n - 1)]) return fail(i, "icon given twice");
    seen[static_cast<std::size_t>(n - 1)] = true;
    std::string_view name(end + 1, static_cast<std::size_t>(line.data() + line.size() - end - 1));
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    sheet.names[static_cast<std::size_t>(n - 1)] = std::string(name);

    // Icon 9 has n - 1 = 8, so it lies in column 2 and row 1: left = 64, top = 32.
    const int left = import::kIconSize * ((n - 1) % import::kSheetColumns);
    const int top = import::kIconSize * ((n - 1) / import::kSheetColumns);
    for (int r = 0; r < import::kIconSize; ++r) {
      const std::size_t at = i + 1 + static_cast<std::size_t>(r);
      // With no row to point at, this error names the header's line; the row errors below name the
      // row itself.
      if (at >= lines.size()) return fail(i, "icon has fewer than 32 rows");
      const std::string_view row = lines[at];
      if (row.size() != import::kIconSize) return fail(at, "a row has 32 characters");
      for (int c = 0; c < import::kIconSize; ++c) {
        const char ch = row[static_cast<std::size_t>(c)];
        if (ch != kBackgroundChar && ch != kDrawingChar) {
          return fail(at, std::string("\"") + ch + "\" is neither \".\" nor \"#\"");
        }
        sheet.pixels[static_cast<std::size_t>((top + r) * kSheetWidth + left + c)] =
            ch == kDrawingChar ? 1 : 0;
      }
    }
    // Steps to the icon's last row, and the loop's own increment then moves past it: a header at
    // index 10 continues at 43.
    i += import::kIconSize;
  }
  for (int n = 1; n <= import::kIconCount; ++n) {
    if (!seen[static_cast<std::size_t>(n - 1)]) {
      error = "icon " + std::to_string(n) + " is missing";
      return false;
    }
  }
  // This pixel belongs to icon 1, so it is tested only once every icon is known to have been read.
  if (sheet.pixels[1 * kSheetWidth + 1] != 0) {
    error = "pixel (1, 1) must be background: iconmake takes its colour as the background";
    return false;
  }
  return true;
}

}  // namespace icons
