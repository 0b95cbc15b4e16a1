// The output is read only while the test waits for it, which is enough for the short dialogues
// of these tests (a pipe holds 64 KiB).
#include "tests/support/dialogue.h"

#include <signal.h>
#include <unistd.h>

namespace testsupport {

Dialogue::Dialogue(const std::string& program, const std::filesystem::path& dir,
                   const std::vector<std::pair<std::string, std::string>>& env,
                   const std::vector<std::string>& args) {
  // An answer written after the program has gone must not end the test.
  signal(SIGPIPE, SIG_IGN);
  child_ = StartChild(program, dir, env, args);
  ended_ = child_.pid < 0;
}

Dialogue::~Dialogue() {
  if (child_.pid > 0 && !ended_) {
    kill(child_.pid, SIGKILL);
    Finish(std::chrono::seconds(5));
  }
}

bool Dialogue::ReadSome(int wait_ms) {
  return ReadChildOutput(child_, result_, wait_ms);
}

bool Dialogue::WaitFor(const std::string& text, std::chrono::steady_clock::duration limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    const std::size_t at = result_.out.find(text, seen_);
    if (at != std::string::npos) {
      seen_ = at + text.size();
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (!ReadSome(50)) {
      // Both outputs ended: whatever was left has been read.
      const std::size_t last = result_.out.find(text, seen_);
      if (last == std::string::npos) return false;
      seen_ = last + text.size();
      return true;
    }
  }
}

void Dialogue::Send(const std::string& text) {
  if (child_.in < 0) return;
  const ssize_t n = write(child_.in, text.data(), text.size());
  (void)n;
}

void Dialogue::Signal(int signal_number) {
  if (child_.pid > 0 && !ended_) kill(child_.pid, signal_number);
}

RunResult Dialogue::Finish(std::chrono::steady_clock::duration limit) {
  if (child_.in >= 0) {
    close(child_.in);
    child_.in = -1;
  }
  if (ended_) return result_;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (ReadSome(50)) {
    if (std::chrono::steady_clock::now() > deadline) {
      result_.timed_out = true;
      kill(child_.pid, SIGKILL);
      break;
    }
  }
  EndChild(child_, result_);
  ended_ = true;
  return result_;
}

}  // namespace testsupport
