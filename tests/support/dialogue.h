// A program run in the background with its standard input kept open, for tests where two
// programs meet: the test waits until the program has written a text (its question), and only
// then answers, so that the steps of two programs come in a fixed order.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace testsupport {

class Dialogue {
 public:
  Dialogue(const std::string& program, const std::filesystem::path& dir,
           const std::vector<std::pair<std::string, std::string>>& env,
           const std::vector<std::string>& args = {});
  Dialogue(const Dialogue&) = delete;
  Dialogue& operator=(const Dialogue&) = delete;
  // Kills the program if it still runs.
  ~Dialogue();

  // Reads the program's output until text stands in it after what earlier waits found; false
  // when the program ends or the time runs out first.
  bool WaitFor(const std::string& text,
               std::chrono::steady_clock::duration limit = std::chrono::seconds(20));
  // Writes to the program's standard input.
  void Send(const std::string& text);
  // Sends a signal.
  void Signal(int signal_number);
  // Closes standard input (the end of input) and waits for the end, killing the program after
  // the limit.
  RunResult Finish(std::chrono::steady_clock::duration limit = std::chrono::seconds(20));

  pid_t pid() const { return child_.pid; }
  const std::string& out() const { return result_.out; }
  const std::string& err() const { return result_.err; }

 private:
  // Reads what is there within wait_ms; false once both outputs have ended.
  bool ReadSome(int wait_ms);

  Child child_;
  std::size_t seen_ = 0;  // how far WaitFor has looked
  RunResult result_;
  bool ended_ = false;
};

}  // namespace testsupport
