// Keeps standard error on /dev/null for a while: the sound and display libraries under SDL write
// their own complaints there (ALSA without a sound card, Wayland without a session) although
// SDL reports the failure, and the window back end says what it means in one line.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_fd >= 0) dup2(null_fd, 2);
    if (null_fd >= 0) close(null_fd);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace platform
