// What the window tests need from the X display and from the probe program: starting the probe
// with pipes, running the X tools (xwd, xdotool), finding the probe's window, CPU time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/xwd_image.h"

namespace window_test {

// A child process with its stdin and stdout on pipes and its stderr kept.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  // Starts argv[0] (a path) with the environment, minus the variables named in `unset`.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& unset,
             std::string& reason);
  // The same as a desktop launcher starts a program: standard input from /dev/null and no
  // controlling terminal (a session of its own); Send() then has nowhere to go.
  bool StartDetached(const std::vector<std::string>& argv, const std::vector<std::string>& unset,
                     std::string& reason);
  bool Send(const std::string& line);
  // The next line of output without its end, or nothing when none came in time.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Closes stdin and waits for the end; the exit code, or -1 when it ended otherwise or took
  // longer than the timeout.
  int Finish(std::chrono::milliseconds timeout);
  const std::string& Errors();
  pid_t pid() const { return pid_; }

 private:
  bool Launch(const std::vector<std::string>& argv, const std::vector<std::string>& unset,
              bool detached, std::string& reason);
  void DrainErrors();

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string pending_;  // output read but not yet returned as lines
  std::string errors_;
};

struct ToolResult {
  int exit_code = -1;
  std::string output;
};

// Runs an X tool to its end and takes its standard output.
ToolResult RunTool(const std::vector<std::string>& argv);

struct Geometry {
  unsigned long window = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

// The first mapped window of the process, waiting up to the timeout for one.
std::optional<Geometry> FindVisibleWindow(pid_t pid, std::chrono::milliseconds timeout);
// The mapped windows of the whole display whose title starts with one of the suite's program
// names, whatever process they belong to.
std::vector<unsigned long> VisibleSuiteWindows();
// A window's title.
std::string WindowName(unsigned long window);
// Waits until the process has no mapped window; false when one stays.
bool WaitUntilNoVisibleWindow(pid_t pid, std::chrono::milliseconds timeout);
// The whole screen, read back through xwd.
bool CaptureScreen(XwdImage& image, std::string& reason);
// User plus system time of a process so far, in seconds.
double CpuSeconds(pid_t pid);

}  // namespace window_test
