// Writing a whole buffer to a descriptor: write() may take less than it is given, or be cut
// short by a signal, and is asked again for the rest.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform {

// True when every byte went out; false at the first error (a full disk, a closed pipe).
inline bool WriteFully(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
