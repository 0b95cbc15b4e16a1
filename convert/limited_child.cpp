// The address-space limit is set on top of what the child already has mapped (a sanitizer's
// shadow memory alone is terabytes), so that it bounds what the work itself takes. A failed
// allocation ends the child at once through the new-handler, before any library can catch the
// exception and turn it into a message of its own. The answer goes through the pipe as an
// 8-byte length and the bytes; the parent reads it as it comes, so the child never blocks on a
// full pipe, and kills the child at a wall-clock deadline in case it waits rather than computes.
#include "convert/limited_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <new>

#include "platform/write_fully.h"

namespace convert {
namespace {

constexpr int kAnsweredExit = 0;
constexpr int kTooLargeExit = 3;
constexpr int kFailedExit = 4;

[[noreturn]] void OutOfMemory() {
  _exit(kTooLargeExit);
}

std::uint64_t MappedBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long long pages = 0;
  const int got = std::fscanf(f, "%llu", &pages);
  std::fclose(f);
  return got == 1 ? pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

void Limit(int resource, std::uint64_t soft, std::uint64_t hard) {
  const rlimit limit{static_cast<rlim_t>(soft), static_cast<rlim_t>(hard)};
  setrlimit(resource, &limit);
}

[[noreturn]] void RunChild(int fd, const ChildLimits& limits,
                           const std::function<std::vector<std::uint8_t>()>& work) {
  // A crash in the work is an answer of its own to the parent: no handler of the parent's (a
  // sanitizer's, a fuzzer's) reports it as the parent's, and no core is left behind.
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) signal(s, SIG_DFL);
  Limit(RLIMIT_CORE, 0, 0);
  Limit(RLIMIT_STACK, limits.stack_bytes, limits.stack_bytes);
  const std::uint64_t seconds = std::max<std::uint64_t>(1, limits.cpu_seconds);
  Limit(RLIMIT_CPU, seconds, seconds + 1);
  const std::uint64_t space = MappedBytes() + limits.memory_bytes;
  Limit(RLIMIT_AS, space, space);
  std::set_new_handler(OutOfMemory);
  std::vector<std::uint8_t> answer;
  try {
    answer = work();
  } catch (const std::bad_alloc&) {
    _exit(kTooLargeExit);
  } catch (...) {
    _exit(kFailedExit);
  }
  std::uint8_t length[8];
  for (std::size_t i = 0; i < 8; ++i)
    length[i] = static_cast<std::uint8_t>(answer.size() >> (8 * i));
  if (!platform::WriteFully(fd, length, 8) ||
      !platform::WriteFully(fd, answer.data(), answer.size()))
    _exit(kFailedExit);
  _exit(kAnsweredExit);
}

}  // namespace

const char* ChildEndText(ChildEnd end) {
  switch (end) {
    case ChildEnd::kAnswered:
      return "answered";
    case ChildEnd::kTooLarge:
      return "too large";
    case ChildEnd::kTookTooLong:
      return "took too long";
    case ChildEnd::kFailed:
      break;
  }
  return "the reader failed";
}

ChildResult RunInLimitedChild(const ChildLimits& limits, std::size_t most_answer_bytes,
                              const std::function<std::vector<std::uint8_t>()>& work) {
  ChildResult result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  std::fflush(nullptr);  // nothing buffered here is written twice
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return result;
  }
  if (pid == 0) {
    close(fds[0]);
    RunChild(fds[1], limits, work);
  }
  close(fds[1]);

  // The processor time is the limit; waiting on a busy machine or on a file that never ends
  // (a pipe named by the mesh) is allowed a few times as long.
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::seconds(10 + 3 * std::max<std::uint64_t>(1, limits.cpu_seconds));
  std::vector<std::uint8_t> received;
  bool timed_out = false;
  bool overlong = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timed_out = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    std::uint8_t chunk[65536];
    const ssize_t n = read(fds[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (received.size() + static_cast<std::size_t>(n) > 8 + most_answer_bytes) {
      overlong = true;
      break;
    }
    received.insert(received.end(), chunk, chunk + n);
  }
  close(fds[0]);
  if (timed_out || overlong) kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.peak_kilobytes = usage.ru_maxrss;

  if (timed_out) {
    result.end = ChildEnd::kTookTooLong;
  } else if (overlong) {
    result.end = ChildEnd::kFailed;
  } else if (WIFSIGNALED(status)) {
    const int signal_number = WTERMSIG(status);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
    if (signal_number == SIGXCPU ||
        (signal_number == SIGKILL && cpu + 1 >= static_cast<double>(limits.cpu_seconds))) {
      result.end = ChildEnd::kTookTooLong;
    } else if (signal_number == SIGKILL) {
      result.end = ChildEnd::kTooLarge;  // the kernel's out-of-memory killer
    }
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kTooLargeExit) {
    result.end = ChildEnd::kTooLarge;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kAnsweredExit && received.size() >= 8) {
    std::uint64_t length = 0;
    for (std::size_t i = 0; i < 8; ++i) length |= std::uint64_t{received[i]} << (8 * i);
    if (length == received.size() - 8) {
      result.answer.assign(received.begin() + 8, received.end());
      result.end = ChildEnd::kAnswered;
    }
  }
  return result;
}

}  // namespace convert
