// The script timings: a main-loop pass and a tool loop's input pass take a few tens of polls, so
// presses of 50 to 100 polls are seen by two button tests in a row.
#include "tests/tools/construct/session.h"

namespace constructtest {

const Bytes kBox = testsupport::kBoxModel;

Session RunVek(const Bytes& model, const std::string& script) {
  Session s;
  s.dir = testsupport::FreshFolder();
  testsupport::WriteText(s.dir / "box.gis", std::string(model.begin(), model.end()));
  testsupport::WriteText(s.dir / "box.img", "\r\n\r\n\r\n\r\n");
  // The modeller starts with the front pane as the previous pane and no current one, so a first
  // visit to the front pane would not count as entering it; the pointer passes the above pane
  // first, as a user's would.
  testsupport::WriteText(s.dir / "session.txt", "move 150 50\nwait 100\n" + script);
  s.result = testsupport::RunProgram(VEK_PROGRAM, s.dir,
                                     {{"VEK_VIDEO", "headless"},
                                      {"VEK_SCRIPT", (s.dir / "session.txt").string()},
                                      {"VEK_LOG", (s.dir / "events.log").string()}},
                                     "box\n\n");
  const std::string saved = testsupport::ReadText(s.dir / "box.gis");
  s.saved.assign(saved.begin(), saved.end());
  s.log = testsupport::ReadText(s.dir / "events.log");
  return s;
}

Bytes FilledModel(int n, int m) {
  return ModelBytes(std::vector<std::array<int, 3>>(static_cast<std::size_t>(n), {10, 20, 30}),
                    std::vector<std::array<int, 4>>(static_cast<std::size_t>(m), {1, 2, 3, 40}));
}

std::string Panel(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nclick left\nwait 20\n";
}

std::string Page1Tool(int tool) {
  const int x[] = {225, 258, 290};
  return Panel(225, 15) + Panel(x[(tool - 1) % 3], tool <= 3 ? 50 : 80);
}

std::string Undo() {
  return Panel(258, 15) + Panel(290, 50);
}

namespace {

std::string PanePress(const char* button, int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\ndown " + button +
         "\nwait 100\nup " + button + "\nwait 50\n";
}

}  // namespace

std::string Left(int x, int y) {
  return PanePress("left", x, y);
}
std::string Right(int x, int y) {
  return PanePress("right", x, y);
}

std::string Pick(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick left\nwait 50\n";
}

std::string Type(const std::string& keys) {
  return "wait 100\ntype " + keys + "\nwait 100\n";
}

std::string Quit() {
  return "wait 50\ntype 2\n";
}

}  // namespace constructtest
