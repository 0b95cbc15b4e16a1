// fork/exec with pipes made close-on-exec, so that a program started meanwhile by another thread
// of the test does not inherit these ends and hold this program's output open past its end
// (dup2 clears the flag on the child's own 0, 1 and 2).
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace testsupport {

// Runs a program as a child process and carries its output back through pipes. StartChild makes
// the pipes, forks and leaves the test one end of each; ReadChildOutput is then called repeatedly
// until it returns false, and EndChild closes what is left and collects the exit code. Child holds
// the open ends between these calls, with -1 for a closed one.
Child StartChild(const std::string& program, const std::filesystem::path& dir,
                 const std::vector<std::pair<std::string, std::string>>& env,
                 const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The -1 values let the cleanup tell which pipes were made when a later pipe2 fails.
  int in_pipe[2] = {-1, -1};
  int out_pipe[2] = {-1, -1};
  int err_pipe[2] = {-1, -1};
  Child child;
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0) {
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      if (fd >= 0) close(fd);
    }
    return child;
  }
  child.pid = fork();
  if (child.pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      close(fd);
    }
    // The folder changes before execv, so a relative program path is resolved from dir.
    if (chdir(dir.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  // The parent must drop the child's ends: while it held a write end itself, reading that output
  // would never reach its end.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (child.pid < 0) {
    for (int fd : {in_pipe[1], out_pipe[0], err_pipe[0]}) close(fd);
    return child;
  }
  child.in = in_pipe[1];
  child.out = out_pipe[0];
  child.err = err_pipe[0];
  return child;
}

bool ReadChildOutput(Child& child, RunResult& result, int wait_ms) {
  if (child.out < 0 && child.err < 0) return false;
  pollfd fds[2] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int* ends[2] = {&child.out, &child.err};
  if (poll(fds, 2, wait_ms) < 0 && errno != EINTR) return false;
  for (int i = 0; i < 2; ++i) {
    // Any event counts, not only POLLIN: a hang-up must also lead to read, whose 0 closes the
    // output. A closed end is -1, which poll ignores.
    if (fds[i].fd < 0 || fds[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      sinks[i]->append(buffer, static_cast<std::size_t>(n));
    } else {
      close(fds[i].fd);
      *ends[i] = -1;
    }
  }
  return child.out >= 0 || child.err >= 0;
}

void EndChild(Child& child, RunResult& result) {
  // Input closes before the wait, since a child still reading it might otherwise never end.
  for (int* fd : {&child.in, &child.out, &child.err}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  if (child.pid <= 0) return;
  int status = 0;
  waitpid(child.pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
