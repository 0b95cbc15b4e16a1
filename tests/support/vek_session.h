// Headless runs of the real modeller driven by a session script: the script, the event log and
// picgrab's script in the run's folder, the answers on standard input; and the common case of a
// model in a fresh folder of its own, saved back under its own name at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

namespace testsupport {

using Environment = std::vector<std::pair<std::string, std::string>>;

// What a run of vek in a folder is given. The folder holds the script ("session.txt"), the
// event log ("events.log", a log of an earlier run removed first, as the log is appended to)
// and picgrab's script ("picgrab.txt", for runs that make view images).
struct VekRun {
  std::string script{};
  std::string input;  // the answers to the dialogue
  bool log = true;
  bool picgrab = false;
  Environment env{};                // further variables
  std::filesystem::path cwd{};      // where vek starts; the folder itself when empty
  std::vector<std::string> args{};  // the command line
  std::string program = VEK_PROGRAM;
};

// Writes a model file and beside it, under its base name with ".img", a view list that names no
// pictures, as a model without pictures has.
void WriteModel(const std::filesystem::path& model_file, const std::vector<std::uint8_t>& model);

// The environment of a headless run whose files are in dir.
Environment VekEnvironment(const std::filesystem::path& dir, bool log, bool picgrab);

// Writes the script into dir and runs vek there.
RunResult RunVekIn(const std::filesystem::path& dir, const VekRun& run);

struct VekSession {
  RunResult result;
  std::filesystem::path dir;
  std::vector<std::uint8_t> saved;  // "box.gis" after the run
  std::string log;                  // the event log
  std::vector<std::string> beeps;   // the log's tone lines, in order
};

// Runs vek in a fresh folder on the model saved as "box.gis" (with a view list of no pictures),
// with kScriptStart and then the script; the save prompt at quit is answered with an empty line,
// so the model is written back under its own name.
VekSession RunVek(const std::vector<std::uint8_t>& model, const std::string& script);
// The sample model in demo mode, which saves nothing.
VekSession RunDemo(const std::string& script);

// How often a line stands in lines.
std::size_t Count(const std::vector<std::string>& lines, const std::string& what);

}  // namespace testsupport
