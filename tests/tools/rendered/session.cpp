// Every click waits a little afterwards, so the loop that took it has seen the release before
// the next command.
#include "tests/tools/rendered/session.h"

#include <algorithm>
#include <sstream>

namespace renderedtest {
namespace {

Session Run(const std::string& name, const Bytes* model, const std::string& script) {
  Session s;
  s.dir = testsupport::FreshFolder();
  if (model != nullptr) {
    testsupport::WriteText(s.dir / (name + ".gis"), std::string(model->begin(), model->end()));
    testsupport::WriteText(s.dir / (name + ".img"), "\r\n\r\n\r\n\r\n");
  }
  testsupport::WriteText(s.dir / "session.txt", "wait 50\n" + script);
  s.result = testsupport::RunProgram(VEK_PROGRAM, s.dir,
                                     {{"VEK_VIDEO", "headless"},
                                      {"VEK_SCRIPT", (s.dir / "session.txt").string()},
                                      {"VEK_LOG", (s.dir / "events.log").string()}},
                                     (model != nullptr ? name : "DEMO") + "\n\n");
  if (model != nullptr) {
    const std::string saved = testsupport::ReadText(s.dir / (name + ".gis"));
    s.saved.assign(saved.begin(), saved.end());
  }
  s.log = testsupport::ReadText(s.dir / "events.log");
  std::istringstream lines(s.log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("beep ", 0) == 0) s.beeps.push_back(line);
  }
  return s;
}

}  // namespace

Session RunVek(const Bytes& model, const std::string& script) {
  return Run("tri", &model, script);
}

Session RunDemo(const std::string& script) {
  return Run("", nullptr, script);
}

std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The pointer comes to rest before the press, as a hand's does: a press in the same millisecond
// as the move could be tested against the cursor of the pass before.
std::string Panel(int x, int y) {
  return Move(x, y) + "wait 30\nclick left\nwait 100\n";
}

std::string Page(int page) {
  const int x[] = {226, 258, 290};
  return Panel(x[page - 1], 15);
}

std::string Tool(int tool) {
  const int x[] = {226, 258, 290};
  return Panel(x[(tool - 1) % 3], tool <= 3 ? 50 : 83);
}

std::string ClickLeft(int x, int y) {
  return Move(x, y) + "wait 50\nclick left\nwait 100\n";
}

std::string ClickRight(int x, int y) {
  return Move(x, y) + "wait 50\nclick right\nwait 100\n";
}

std::string Shot(const std::string& name) {
  return "shot " + name + "\n";
}

std::string Type(const std::string& keys) {
  return "type " + keys + "\nwait 100\n";
}

std::string QuitFromPanel() {
  return Page(3) + Tool(6);
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& what) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), what));
}

}  // namespace renderedtest
