// Session scripts for headless runs of the modeller (VEK_SCRIPT), built from what a user does:
// a press on a panel cell, in a pane or on a palette strip, keys, a shot. Every press keeps one
// pace, slow enough that each loop that polls the mouse sees the button down and then up.
#pragma once

#include <string>

namespace testsupport {

enum class Button { kLeft, kRight };

// The timing of a press, in polls (a millisecond each in a headless run). The pointer comes to
// rest before the button goes down, as a hand's does: a press in the same poll as the move
// could be tested against the cursor of the pass before. The button is held over several passes
// of a loop (each press is still taken once), and the script waits after the release so that
// the loop that took the press has seen it end before the next command.
struct Pace {
  int rest = 50;
  int hold = 100;
  int after = 100;
};
inline constexpr Pace kPace{};

// The line every session script starts with: the modeller starts with the front pane as the
// previous pane and no current one, so a first visit to the front pane would not count as
// entering it; the pointer passes the above pane first, as a user's would.
inline constexpr char kScriptStart[] = "move 150 50\nwait 100\n";

std::string Move(int x, int y);
std::string Wait(int polls);  // nothing for 0
std::string Shot(const std::string& file);
// The keys, then a wait for the loop that reads them.
std::string Type(const std::string& keys);

// A press at screen (x, y): in a pane, on a palette strip, anywhere.
std::string Press(Button button, int x, int y, const Pace& pace = kPace);
std::string Left(int x, int y, const Pace& pace = kPace);
std::string Right(int x, int y, const Pace& pace = kPace);

// A left press in the middle of the panel cell with the keypad code (1–9), where the panel
// draws its outline (shell/panel_cell.h).
std::string Cell(int code, const Pace& pace = kPace);
std::string Page(int page);  // the page buttons 1–3
std::string Tool(int tool);  // tool 1–6 of the page shown
std::string PageTool(int page, int tool);
std::string UndoTool();       // page 2, tool 3
std::string QuitFromPanel();  // page 3, tool 6: from inside any tool loop that polls the panel
// The main loop's quit key.
std::string QuitKey();

// picgrab's script in the runs that make view images: it decodes the picture first (one poll a
// code), then takes "5", the square at (0, 0).
inline constexpr char kPicgrabSquare[] = "wait 20000\ntype 5\n";

// The screen pixel of the left palette strip for index 40: two rows a colour, rows 80–81.
inline constexpr int kStrip40X = 2, kStrip40Y = 80;

}  // namespace testsupport
