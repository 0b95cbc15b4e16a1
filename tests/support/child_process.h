// A program of the project started as a child with three pipes, its standard input, output and
// error, in a folder of its own; the output read as it comes and the exit code at the end. The
// run that feeds all its input at once and the dialogue that answers in turns both start and
// end their programs here.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"

namespace testsupport {

// The child and the test's ends of its pipes; -1 for an end that is closed.
struct Child {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;
};

// Starts program with the arguments in folder dir, with the current environment plus env
// (NAME, value). The pid is -1 when the pipes or the process could not be made.
Child StartChild(const std::string& program, const std::filesystem::path& dir,
                 const std::vector<std::pair<std::string, std::string>>& env,
                 const std::vector<std::string>& args);

// Appends to result.out and result.err what the child has written within wait_ms (-1: wait as
// long as it takes), closing an output that has ended; false once both have.
bool ReadChildOutput(Child& child, RunResult& result, int wait_ms);

// Closes the ends still open, waits for the child and keeps its exit code in result.
void EndChild(Child& child, RunResult& result);

}  // namespace testsupport
