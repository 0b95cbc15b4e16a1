// The event log of VEK_LOG: one line per tone, mode switch, child run and exit, appended so that
// a parent and the child it waits for write one log between them. The lines are also kept in
// memory for tests in the same process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class EventLog {
 public:
  EventLog() = default;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  ~EventLog();

  // Opens the log file for appending; false with a reason when it cannot.
  bool Open(const std::string& path, std::string& reason);
  void Write(std::string_view line);
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  int fd_ = -1;
  std::vector<std::string> lines_;
};

}  // namespace platform
