// fork/exec with pipes; the child's output is drained while it runs so that it never blocks.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace testsupport {

namespace {

// What a run does besides collecting the output: signal the program once ready() says so, or
// keep its standard input open for answer() until the deadline.
struct Control {
  const std::function<bool()>* ready = nullptr;
  int signal_number = 0;
  const std::function<std::string(const std::string&)>* answer = nullptr;
  std::optional<std::chrono::steady_clock::time_point> deadline;
};

RunResult Run(const std::string& program, const std::filesystem::path& dir,
              const std::vector<std::pair<std::string, std::string>>& env, const std::string& input,
              const std::vector<std::string>& args, const Control& control) {
  RunResult result;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec, so that a program started meanwhile by another thread of the test does not
  // inherit these ends and hold this program's output open past its end (dup2 clears the flag
  // on the child's own 0, 1 and 2).
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0) {
    return result;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      close(fd);
    }
    if (chdir(dir.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  int to_program = in_pipe[1];
  if (control.answer == nullptr) {
    // Small inputs fit the pipe; a program that does not read them must not block the test.
    fcntl(to_program, F_SETFL, O_NONBLOCK);
    if (!input.empty()) {
      const ssize_t n = write(to_program, input.data(), input.size());
      (void)n;
    }
    close(to_program);
    to_program = -1;
  } else {
    // An answer written after the program has gone must not end the test.
    signal(SIGPIPE, SIG_IGN);
  }
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = 2;
  bool signalled = control.ready == nullptr;
  while (open_count > 0) {
    if (control.deadline && std::chrono::steady_clock::now() > *control.deadline) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    if (!signalled && (*control.ready)()) {
      kill(pid, control.signal_number);
      signalled = true;
    }
    // Woken now and then to ask ready() or to watch the deadline.
    const int wait_ms = !signalled ? 10 : control.deadline ? 1000 : -1;
    if (poll(fds, 2, wait_ms) < 0 && errno != EINTR) break;
    const std::size_t out_before = result.out.size();
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
    if (control.answer != nullptr && result.out.size() > out_before) {
      const std::string answer = (*control.answer)(result.out);
      if (!answer.empty() && write(to_program, answer.data(), answer.size()) < 0) break;
    }
  }
  for (int fd : {fds[0].fd, fds[1].fd, to_program}) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::filesystem::path& dir,
                     const std::vector<std::pair<std::string, std::string>>& env,
                     const std::string& input, const std::vector<std::string>& args) {
  return Run(program, dir, env, input, args, {});
}

RunResult RunProgramSignalled(const std::string& program, const std::filesystem::path& dir,
                              const std::vector<std::pair<std::string, std::string>>& env,
                              const std::string& input, const std::function<bool()>& ready,
                              int signal_number) {
  Control control;
  control.ready = &ready;
  control.signal_number = signal_number;
  return Run(program, dir, env, input, {}, control);
}

RunResult RunProgramAnswering(const std::string& program, const std::filesystem::path& dir,
                              const std::vector<std::pair<std::string, std::string>>& env,
                              const std::function<std::string(const std::string& out)>& answer,
                              std::chrono::steady_clock::duration time_limit) {
  Control control;
  control.answer = &answer;
  control.deadline = std::chrono::steady_clock::now() + time_limit;
  return Run(program, dir, env, "", {}, control);
}

namespace {

// The folder of this build's test folders: named after the build's folder, so that two builds
// or two checkouts running their tests at the same time never share one.
std::filesystem::path TestRoot() {
  std::error_code error;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  char tag[32];
  std::snprintf(tag, sizeof tag, "vek-tests-%016zx", std::hash<std::string>{}(exe));
  return std::filesystem::path(::testing::TempDir()) / tag;
}

}  // namespace

std::filesystem::path FreshFolder() {
  return FreshFolder("");
}

std::filesystem::path FreshFolder(const std::string& suffix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  if (!suffix.empty()) name += "-" + suffix;
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path dir = TestRoot() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace testsupport
