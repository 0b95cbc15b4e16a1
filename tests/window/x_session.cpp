// Child processes, X tools and /proc for the window tests.
#include "tests/window/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace window_test {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow the strings of argv, so argv must outlive the result and stay unchanged.
// exec wants a null pointer after the last argument and does not write through the others, which
// makes the const_cast harmless.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> p;
  for (const std::string& a : argv) p.push_back(const_cast<char*>(a.c_str()));
  p.push_back(nullptr);
  return p;
}

// Appends until end of file or an error other than an interrupted read. On a blocking pipe that
// means until the last writer closes it; on a non-blocking one, such as err_, it also stops as
// soon as nothing is waiting.
void ReadAll(int fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

// The window ids an xdotool search printed; none when it found none.
std::vector<unsigned long> Ids(const ToolResult& r) {
  std::vector<unsigned long> ids;
  if (r.exit_code != 0) return ids;
  std::istringstream in(r.output);
  unsigned long id = 0;
  while (in >> id) ids.push_back(id);
  return ids;
}

std::vector<unsigned long> VisibleWindows(pid_t pid) {
  return Ids(RunTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}));
}

}  // namespace

// Finish() sets pid_ to -1 once it has reaped the child, so only a child still unreaped is killed
// here. SIGKILL cannot be caught, so the wait ends, and it leaves no zombie behind.
Child::~Child() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {in_, out_, err_}) {
    if (fd >= 0) close(fd);
  }
}

bool Child::Start(const std::vector<std::string>& argv, const std::vector<std::string>& unset,
                  std::string& reason) {
  return Launch(argv, unset, false, reason);
}

bool Child::StartDetached(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset, std::string& reason) {
  return Launch(argv, unset, true, reason);
}

bool Child::Launch(const std::vector<std::string>& argv, const std::vector<std::string>& unset,
                   bool detached, std::string& reason) {
  int in[2], out[2], err[2];
  // Close-on-exec keeps these descriptors out of programs started later. A tool holding a copy of
  // the write end of stdin would keep the child from seeing end of file when Finish() closes in_.
  // The dup2 copies at 0, 1 and 2 do not carry the flag and survive the exec.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    reason = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const std::vector<char*> args = ArgvPointers(argv);
  pid_ = fork();
  if (pid_ < 0) {
    reason = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    // /dev/null takes the place of the pipe's read end before that is copied to descriptor 0. The
    // pipe then has no reader left, so a later Send() fails.
    if (detached) {
      setsid();
      const int null = open("/dev/null", O_RDONLY);
      dup2(null, in[0]);
    }
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (const std::string& name : unset) unsetenv(name.c_str());
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the parent, and Finish() reports the 127.
    _exit(127);
  }
  // The parent must drop the child's ends: while it held out[1] itself, ReadLine() would never see
  // end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  // The probe's stderr is read only at the end; it must never block the probe.
  fcntl(err_, F_SETFL, O_NONBLOCK);
  // Writing to a child that has ended now makes write() fail, and Send() return false, instead of
  // killing the test process. The setting holds for the whole process.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

bool Child::Send(const std::string& line) {
  const std::string text = line + "\n";
  return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Lines already buffered are returned before the clock or the pipe is looked at: if one read
// brings "a\nb\n", this call returns "a" and the next returns "b" even with a zero timeout. Text
// without a newline stays in pending_ for a later call.
std::optional<std::string> Child::ReadLine(std::chrono::milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  for (;;) {
    const std::size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check above, which decides
    // whether to give up.
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;  // the probe has ended
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

int Child::Finish(std::chrono::milliseconds timeout) {
  // End of file on stdin is the child's signal to finish, so this comes before the wait.
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  const Clock::time_point end = Clock::now() + timeout;
  int status = 0;
  while (pid_ > 0) {
    // Emptying stderr on every round keeps a talkative child from blocking on a full pipe and
    // never exiting. The second drain, after the exit, picks up its last words.
    DrainErrors();
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      DrainErrors();
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (Clock::now() > end) return -1;  // the destructor kills it
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

void Child::DrainErrors() {
  if (err_ >= 0) ReadAll(err_, errors_);
}

const std::string& Child::Errors() {
  DrainErrors();
  return errors_;
}

ToolResult RunTool(const std::vector<std::string>& argv) {
  ToolResult result;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  const std::vector<char*> args = ArgvPointers(argv);
  const pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  if (pid == 0) {
    dup2(out[1], 1);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  // Output is read to its end before the wait. A screen dump is far larger than a pipe holds, so
  // waiting first would leave the tool stuck in write() and this process in waitpid().
  ReadAll(out[0], result.output);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Searches at least once, even with a zero timeout, since the deadline is checked after each
// attempt. A window that vanishes between the search and the geometry query just leads to another
// attempt.
std::optional<Geometry> FindVisibleWindow(pid_t pid, std::chrono::milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  for (;;) {
    const std::vector<unsigned long> ids = VisibleWindows(pid);
    if (!ids.empty()) {
      const ToolResult r =
          RunTool({"xdotool", "getwindowgeometry", "--shell", std::to_string(ids.front())});
      Geometry g;
      g.window = ids.front();
      std::istringstream in(r.output);
      std::string line;
      int found = 0;
      // The tool prints KEY=value lines: "WIDTH=640" splits at index 5 and sets w to 640. Keys
      // other than these four are passed over, and the result counts only when all four were
      // found.
      while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value, ++found;
        if (key == "Y") g.y = value, ++found;
        if (key == "WIDTH") g.w = value, ++found;
        if (key == "HEIGHT") g.h = value, ++found;
      }
      if (r.exit_code == 0 && found == 4) return g;
    }
    if (Clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::vector<unsigned long> VisibleSuiteWindows() {
  return Ids(RunTool({"xdotool", "search", "--onlyvisible", "--name", "^(vek|picgrab|iconmake)"}));
}

std::string WindowName(unsigned long window) {
  ToolResult r = RunTool({"xdotool", "getwindowname", std::to_string(window)});
  while (!r.output.empty() && r.output.back() == '\n') r.output.pop_back();
  return r.output;
}

bool WaitUntilNoVisibleWindow(pid_t pid, std::chrono::milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  while (!VisibleWindows(pid).empty()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

bool CaptureScreen(XwdImage& image, std::string& reason) {
  const ToolResult r = RunTool({"xwd", "-root", "-silent"});
  if (r.exit_code != 0) {
    reason = "xwd failed (exit " + std::to_string(r.exit_code) + ")";
    return false;
  }
  // The bytes are a view into r.output, which lives until ReadXwd returns.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.output.data());
  return ReadXwd({bytes, r.output.size()}, image, reason);
}

// Returns -1 when the stat file cannot be read, as for a process already reaped. The kernel counts
// in clock ticks: at 100 a second, utime 250 and stime 50 give 3.0 seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // The command name may hold spaces; the fields after it are plain numbers. utime and stime
  // are fields 14 and 15, the 12th and 13th after the name.
  const std::size_t close_paren = stat.rfind(')');
  if (close_paren == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close_paren + 1));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i == 12) utime = std::stoull(field);
    if (i == 13) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace window_test
