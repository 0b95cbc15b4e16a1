// Each line goes out in one write() on an O_APPEND descriptor, so nothing sits in a buffer when
// a child program starts writing to the same file.
#include "platform/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/write_fully.h"

namespace platform {

EventLog::~EventLog() {
  if (fd_ >= 0) close(fd_);
}

bool EventLog::Open(const std::string& path, std::string& reason) {
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    reason = "cannot open the log " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void EventLog::Write(std::string_view line) {
  lines_.emplace_back(line);
  if (fd_ < 0) return;
  std::string text(line);
  text.push_back('\n');
  // A log that fills the disk must not stop the program.
  WriteFully(fd_, text.data(), text.size());
}

}  // namespace platform
