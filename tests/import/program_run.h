// Runs picgrab or iconmake headless in a fresh folder of the test, with a session script, the
// event log and standard input, and collects what they left behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace import_test {

struct ProgramRun {
  testsupport::RunResult result;
  std::vector<std::string> log;  // the event log: "mode 13h", "mode text", "exit 0", …
  std::filesystem::path dir;
};

// program: PICGRAB_PROGRAM or ICONMAKE_PROGRAM; script_variable: PICGRAB_SCRIPT, ….
ProgramRun RunHeadless(const std::string& program, const std::string& script_variable,
                       const std::filesystem::path& dir, const std::string& script,
                       const std::string& input = "");

// The file, or nothing when it was not written.
std::optional<std::vector<std::uint8_t>> FileIn(const std::filesystem::path& dir,
                                                const std::string& name);

// picgrab's hand-off file with its two lines.
void WriteHandoff(const std::filesystem::path& dir, const std::string& output_name,
                  const std::string& input_name);

}  // namespace import_test
