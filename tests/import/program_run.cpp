// Headless runs of the import programs for the end-to-end tests.
#include "tests/import/program_run.h"

#include <sstream>

#include "tests/import/gif_reference.h"

namespace import_test {

// Everything a run needs and leaves behind goes through one folder: the session script is written
// there before the program starts, and the event log is read back from it afterwards, so a
// hand-off file has to be in place before the call.
ProgramRun RunHeadless(const std::string& program, const std::string& script_variable,
                       const std::filesystem::path& dir, const std::string& script,
                       const std::string& input) {
  ProgramRun run;
  run.dir = dir;
  testsupport::WriteText(dir / "session.script", script);
  run.result = testsupport::RunProgram(program, dir,
                                       {{"VEK_VIDEO", "headless"},
                                        {"VEK_LOG", (dir / "events.log").string()},
                                        {script_variable, (dir / "session.script").string()}},
                                       input);
  std::istringstream log(testsupport::ReadText(dir / "events.log"));
  // getline strips the newline, so "mode text\nexit 0\n" gives two entries and no empty third.
  for (std::string line; std::getline(log, line);) run.log.push_back(line);
  return run;
}

std::optional<std::vector<std::uint8_t>> FileIn(const std::filesystem::path& dir,
                                                const std::string& name) {
  // Checking first keeps a file never written apart from one written empty.
  if (!std::filesystem::exists(dir / name)) return std::nullopt;
  return ReadBytes(dir / name);
}

// The output name comes first, and both lines end in CR LF.
void WriteHandoff(const std::filesystem::path& dir, const std::string& output_name,
                  const std::string& input_name) {
  // The modeller spells it so; picgrab asks for "temp.tmp".
  testsupport::WriteText(dir / "Temp.TMP", output_name + "\r\n" + input_name + "\r\n");
}

}  // namespace import_test
