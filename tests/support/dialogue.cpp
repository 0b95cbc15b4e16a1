// fork/exec with three pipes; the output is read only while the test waits for it, which is
// enough for the short dialogues of these tests (a pipe holds 64 KiB).
#include "tests/support/dialogue.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace testsupport {

Dialogue::Dialogue(const std::string& program, const std::filesystem::path& dir,
                   const std::vector<std::pair<std::string, std::string>>& env,
                   const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0) {
    ended_ = true;
    return;
  }
  // An answer written after the program has gone must not end the test.
  signal(SIGPIPE, SIG_IGN);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    if (chdir(dir.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  in_ = in_pipe[1];
  out_ = out_pipe[0];
  err_ = err_pipe[0];
}

Dialogue::~Dialogue() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    Finish(std::chrono::seconds(5));
  }
  for (int fd : {in_, out_, err_}) {
    if (fd >= 0) close(fd);
  }
}

bool Dialogue::ReadSome(int wait_ms) {
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  std::string* sinks[2] = {&result_.out, &result_.err};
  if (out_ < 0 && err_ < 0) return false;
  if (poll(fds, 2, wait_ms) < 0 && errno != EINTR) return false;
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || fds[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      sinks[i]->append(buffer, static_cast<std::size_t>(n));
    } else {
      close(fds[i].fd);
      (i == 0 ? out_ : err_) = -1;
    }
  }
  return out_ >= 0 || err_ >= 0;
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
  if (in_ < 0) return;
  const ssize_t n = write(in_, text.data(), text.size());
  (void)n;
}

void Dialogue::Signal(int signal_number) {
  if (pid_ > 0 && !ended_) kill(pid_, signal_number);
}

RunResult Dialogue::Finish(std::chrono::steady_clock::duration limit) {
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  if (ended_) return result_;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (ReadSome(50)) {
    if (std::chrono::steady_clock::now() > deadline) {
      result_.timed_out = true;
      kill(pid_, SIGKILL);
      break;
    }
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  result_.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ended_ = true;
  return result_;
}

}  // namespace testsupport
