// The set-up every scripted run of the modeller shares.
#include "tests/support/vek_session.h"

#include <algorithm>
#include <sstream>

#include "tests/support/session_script.h"

namespace testsupport {

namespace fs = std::filesystem;

// Prepares a folder, runs the modeller in it and gathers what it left. RunVek and RunDemo both go
// through Run, which makes the folder, writes the model if there is one and calls RunVekIn; that
// writes the script before the program starts, at the path VekEnvironment names.
void WriteModel(const fs::path& model_file, const std::vector<std::uint8_t>& model) {
  WriteText(model_file, std::string(model.begin(), model.end()));
  WriteText(fs::path(model_file).replace_extension(".img"), "\r\n\r\n\r\n\r\n");
}

Environment VekEnvironment(const fs::path& dir, bool log, bool picgrab) {
  Environment env = {{"VEK_VIDEO", "headless"}, {"VEK_SCRIPT", (dir / "session.txt").string()}};
  if (picgrab) env.push_back({"PICGRAB_SCRIPT", (dir / "picgrab.txt").string()});
  if (log) env.push_back({"VEK_LOG", (dir / "events.log").string()});
  return env;
}

RunResult RunVekIn(const fs::path& dir, const VekRun& run) {
  WriteText(dir / "session.txt", run.script);
  if (run.log) fs::remove(dir / "events.log");
  Environment env = VekEnvironment(dir, run.log, run.picgrab);
  env.insert(env.end(), run.env.begin(), run.env.end());
  // The script and log paths come from dir, so another cwd moves only the starting place.
  return RunProgram(run.program, run.cwd.empty() ? dir : run.cwd, env, run.input, run.args);
}

namespace {

// A null model means the demo: no file is written and saved stays empty.
VekSession Run(const std::vector<std::uint8_t>* model, const std::string& script) {
  VekSession s;
  s.dir = FreshFolder();
  if (model != nullptr) {
    WriteModel(s.dir / "box.gis", *model);
  }
  s.result = RunVekIn(
      s.dir, {.script = kScriptStart + script, .input = model != nullptr ? "box\n\n" : "DEMO\n\n"});
  if (model != nullptr) s.saved = ReadBytes(s.dir / "box.gis");
  // A log that was not written reads as an empty string and so gives no beeps.
  s.log = ReadText(s.dir / "events.log");
  std::istringstream lines(s.log);
  for (std::string line; std::getline(lines, line);) {
    // The whole line is kept, so Count must be given the full text of a beep.
    if (line.starts_with("beep ")) s.beeps.push_back(line);
  }
  return s;
}

}  // namespace

VekSession RunVek(const std::vector<std::uint8_t>& model, const std::string& script) {
  return Run(&model, script);
}

VekSession RunDemo(const std::string& script) {
  return Run(nullptr, script);
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& what) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), what));
}

}  // namespace testsupport
