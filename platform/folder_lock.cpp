// flock() on the folder itself: nothing is created for the lock, and a program that ends in any
// way (a crash, SIGKILL) gives it back with its descriptor. Two descriptors of one process lock
// each other out, so the process keeps one per folder and counts.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <list>

#include "platform/dos_file.h"

namespace platform {
namespace {

struct HeldFolder {
  unsigned long long device = 0, inode = 0;
  int fd = -1;
  int count = 0;
};

// The folders this process holds; only folder_lock.cpp touches it.
std::list<HeldFolder> g_held;

}  // namespace

std::string FolderOf(std::string_view file_name) {
  const std::size_t slash = file_name.rfind('/');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(file_name.substr(0, slash + 1));
}

FolderLock::FolderLock(std::string_view file_name) {
  std::string folder = FolderOf(file_name);
  if (folder.size() > 1) {
    folder.pop_back();
    folder = ResolveFileName(folder).value_or(folder);
  } else if (folder.empty()) {
    folder = ".";
  }
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return;
  }
  for (HeldFolder& h : g_held) {
    if (h.device == st.st_dev && h.inode == st.st_ino) {
      close(fd);
      ++h.count;
      key_ = &h;
      return;
    }
  }
  // A signal that the program notes interrupts the wait; the wait goes on.
  int result = 0;
  while ((result = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    close(fd);
    return;
  }
  g_held.push_back({static_cast<unsigned long long>(st.st_dev),
                    static_cast<unsigned long long>(st.st_ino), fd, 1});
  key_ = &g_held.back();
}

FolderLock::~FolderLock() {
  if (key_ == nullptr) return;
  for (auto it = g_held.begin(); it != g_held.end(); ++it) {
    if (&*it != key_) continue;
    if (--it->count == 0) {
      flock(it->fd, LOCK_UN);
      close(it->fd);
      g_held.erase(it);
    }
    return;
  }
}

}  // namespace platform
