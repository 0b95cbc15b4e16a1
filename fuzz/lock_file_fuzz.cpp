// libFuzzer target: any bytes as a model's open lock file. What is read as a lock names a
// process id of 1 or more and a host without line ends, and written back reads the same.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "platform/open_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<platform::LockHolder> holder = platform::ReadLockFile(std::span(data, size));
  if (!holder) return 0;
  fuzz::Require(holder->pid >= 1, "a process id is 1 or more");
  fuzz::Require(!holder->host.empty() && holder->host.size() <= 255, "a host of 1 to 255");
  fuzz::Require(holder->host.find_first_of("\r\n") == std::string::npos,
                "a host holds no line end");
  const std::vector<std::uint8_t> written = platform::LockFileBytes(*holder);
  fuzz::Require(platform::ReadLockFile(written) == holder,
                "a lock written and read back is the same");
  return 0;
}
