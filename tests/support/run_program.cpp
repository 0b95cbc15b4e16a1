// The child's output is drained while it runs so that it never blocks.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "tests/support/child_process.h"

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
  Child child = StartChild(program, dir, env, args);
  if (child.pid < 0) return result;
  if (control.answer == nullptr) {
    // Small inputs fit the pipe; a program that does not read them must not block the test.
    fcntl(child.in, F_SETFL, O_NONBLOCK);
    if (!input.empty()) {
      const ssize_t n = write(child.in, input.data(), input.size());
      (void)n;
    }
    close(child.in);
    child.in = -1;
  } else {
    // An answer written after the program has gone must not end the test.
    signal(SIGPIPE, SIG_IGN);
  }
  bool signalled = control.ready == nullptr;
  while (true) {
    if (control.deadline && std::chrono::steady_clock::now() > *control.deadline) {
      result.timed_out = true;
      kill(child.pid, SIGKILL);
      break;
    }
    if (!signalled && (*control.ready)()) {
      kill(child.pid, control.signal_number);
      signalled = true;
    }
    // Woken now and then to ask ready() or to watch the deadline.
    const int wait_ms = !signalled ? 10 : control.deadline ? 1000 : -1;
    const std::size_t out_before = result.out.size();
    if (!ReadChildOutput(child, result, wait_ms)) break;
    if (control.answer != nullptr && result.out.size() > out_before) {
      const std::string answer = (*control.answer)(result.out);
      if (!answer.empty() && write(child.in, answer.data(), answer.size()) < 0) break;
    }
  }
  EndChild(child, result);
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
