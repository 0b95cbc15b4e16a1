// The script commands as the script reader takes them, one a line.
#include "tests/support/session_script.h"

#include "shell/panel_cell.h"

namespace testsupport {

// Each helper returns whole script lines ending in a newline, or an empty string, so the results
// can be joined with + into one script. The page and tool helpers go through Cell, which hands the
// cell's centre to Left and so to Press, where the button lines are written.
std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string Wait(int polls) {
  return polls > 0 ? "wait " + std::to_string(polls) + "\n" : "";
}

std::string Shot(const std::string& file) {
  return "shot " + file + "\n";
}

std::string Type(const std::string& keys) {
  return "type " + keys + "\n" + Wait(100);
}

std::string Press(Button button, int x, int y, const Pace& pace) {
  const std::string name = button == Button::kLeft ? "left" : "right";
  return Move(x, y) + Wait(pace.rest) + "down " + name + "\n" + Wait(pace.hold) + "up " + name +
         "\n" + Wait(pace.after);
}

std::string Left(int x, int y, const Pace& pace) {
  return Press(Button::kLeft, x, y, pace);
}

std::string Right(int x, int y, const Pace& pace) {
  return Press(Button::kRight, x, y, pace);
}

std::string Cell(int code, const Pace& pace) {
  const shell::PanelCell* cell = shell::FindPanelCell(code);
  // An unknown code adds nothing to the script, so the press is silently left out.
  if (cell == nullptr) return "";
  // The division rounds down: edges 10 and 15 give 12.
  return Left((cell->x1 + cell->x2) / 2, (cell->y1 + cell->y2) / 2, pace);
}

std::string Page(int page) {
  // Page 1 takes entry 0; page 0 would wrap to a huge index, which at() refuses.
  return Cell(shell::kPageButtonCells.at(static_cast<std::size_t>(page - 1)));
}

std::string Tool(int tool) {
  return Cell(shell::kToolCells.at(static_cast<std::size_t>(tool - 1)));
}

std::string PageTool(int page, int tool) {
  return Page(page) + Tool(tool);
}

std::string UndoTool() {
  return PageTool(2, 3);
}

std::string QuitFromPanel() {
  return PageTool(3, 6);
}

std::string QuitKey() {
  return Wait(50) + "type 2\n";
}

}  // namespace testsupport
