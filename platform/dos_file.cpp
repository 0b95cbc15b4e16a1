// DOS names on a case-sensitive file system: a name finds the file that differs from it only in
// case, and creating under such a name replaces that file rather than adding a second one.
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/machine.h"
#include "platform/platform.h"
#include "platform/write_fully.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The entry of folder dir ("" for the working directory) whose name equals name without regard
// to case; the exact name wins, then the first in sorted order.
std::optional<std::string> MatchInFolder(const std::string& dir, const std::string& name) {
  if (name == "." || name == "..") return Join(dir, name);
  if (Exists(Join(dir, name))) return Join(dir, name);
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return std::nullopt;
  std::vector<std::string> matches;
  while (const dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) matches.emplace_back(e->d_name);
  }
  closedir(d);
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  return Join(dir, matches.front());
}

// Resolves every folder of the name into dir; the last part is left to the caller.
bool ResolveFolders(std::string_view name, std::string& dir, std::string& last) {
  dir.clear();
  std::string_view rest = name;
  if (!rest.empty() && rest.front() == '/') dir.push_back('/');
  while (true) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) break;
    const std::string part(rest.substr(0, slash));
    rest.remove_prefix(slash + 1);
    if (part.empty()) continue;
    const std::optional<std::string> found = MatchInFolder(dir, part);
    if (!found) return false;
    dir = *found;
  }
  last = std::string(rest);
  return true;
}

int OpenError(int err, bool folders_found) {
  switch (err) {
    case ENOENT:
      return folders_found ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENAMETOOLONG:
      return kNameTooLong;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskWriteError;
    case EISDIR:
      return kFolderInPlace;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kAccessDenied;  // EACCES, EPERM, EROFS, EISDIR, ...
  }
}

// Opens path and makes sure it is a regular file. A FIFO, a device or a socket would block the
// open or the reads (a FIFO waits for a writer for ever) or give endless data, so it is opened
// without waiting and then refused as DOS refused what it could not read: access denied.
int OpenRegular(const std::string& path, int flags, int& dos_error) {
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A FIFO with no reader refuses a writer that does not wait with ENXIO.
    dos_error = OpenError(errno, true);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    dos_error = S_ISDIR(st.st_mode) ? kFolderInPlace : kAccessDenied;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// ".vek-PID-N": the temporary file a replace writes before it is renamed into place.
std::string TemporaryName(pid_t pid, int attempt) {
  return ".vek-" + std::to_string(pid) + "-" + std::to_string(attempt);
}

// The process number of a temporary file's name, or 0 when the name is not one.
pid_t TemporaryOwner(const char* entry) {
  const std::string_view s(entry);
  if (s.substr(0, 5) != ".vek-") return 0;
  const std::size_t dash = s.find('-', 5);
  if (dash == std::string_view::npos || dash == 5 || dash + 1 == s.size()) return 0;
  long long pid = 0;
  for (std::size_t i = 5; i < s.size(); ++i) {
    if (i == dash) continue;
    if (s[i] < '0' || s[i] > '9') return 0;
    if (i < dash) {
      pid = pid * 10 + (s[i] - '0');
      if (pid > 1 << 30) return 0;
    }
  }
  return static_cast<pid_t>(pid);
}

// The folder's entry is on the disk too once the rename is: without this a power cut could
// still bring back the old name.
void SyncFolder(const std::string& dir) {
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The folders whose temporaries of ended programs were looked for in this run.
std::set<std::string>& TidiedFolders() {
  static std::set<std::string> folders;
  return folders;
}

void RemoveStaleTemporariesOnce(const std::string& dir) {
  if (!TidiedFolders().insert(dir.empty() ? "." : dir).second) return;
  RemoveStaleTemporaries(dir);
}

}  // namespace

int DosErrorNumber(int error) {
  return error & 0xff;
}

std::string_view DosErrorText(int dos_error) {
  switch (dos_error) {
    case kNameTooLong:
      return "name too long for the file system";
    case kFolderMissing:
      return "the folder is gone";
    case kFolderInPlace:
      return "a folder has the file's name";
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kTooManyOpenFiles:
      return "too many open files";
    case kAccessDenied:
      return "file access denied";
    case kDiskReadError:
      return "disk read error";
    case kDiskWriteError:
      return "disk write error";
    default:
      return "I/O error";
  }
}

std::optional<std::string> ResolveFileName(std::string_view name) {
  std::string dir;
  std::string last;
  if (name.empty() || !ResolveFolders(name, dir, last) || last.empty()) return std::nullopt;
  return MatchInFolder(dir, last);
}

bool SameDosName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<FileStamp> StampOfFile(std::string_view name) {
  const std::optional<std::string> path = ResolveFileName(name);
  struct stat st;
  if (!path || stat(path->c_str(), &st) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<unsigned long long>(st.st_size);
  stamp.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL +
                      static_cast<long long>(st.st_mtim.tv_nsec);
  return stamp;
}

ReadResult ReadFile(std::string_view name, std::size_t most_bytes) {
  ReadResult result;
  std::string dir;
  std::string last;
  const bool folders = ResolveFolders(name, dir, last);
  const std::optional<std::string> path = folders ? ResolveFileName(name) : std::nullopt;
  if (!path) {
    result.dos_error = folders && !last.empty() ? kFileNotFound : kPathNotFound;
    return result;
  }
  const int fd = OpenRegular(*path, O_RDONLY, result.dos_error);
  if (fd < 0) return result;
  // Memory follows what is read, never the size the file claims, and stops at the most the
  // caller's format holds: one byte past it only tells that the file goes on.
  char buffer[65536];
  while (true) {
    const std::size_t room = most_bytes - result.bytes.size();
    const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
    const ssize_t n = read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Reading a folder is refused as DOS refused opening one.
      result.dos_error = errno == EISDIR ? kAccessDenied : kDiskReadError;
      break;
    }
    if (n == 0) break;
    const auto got = static_cast<std::size_t>(n);
    if (got > room) {
      result.bytes.insert(result.bytes.end(), buffer, buffer + room);
      result.cut = true;
      break;
    }
    result.bytes.insert(result.bytes.end(), buffer, buffer + got);
  }
  close(fd);
  if (result.dos_error != 0) result.bytes.clear();
  return result;
}

int ReplaceFile(std::string_view name, std::span<const std::uint8_t> bytes) {
  return ReplaceFileKeepOpen(name, bytes, nullptr);
}

int ReplaceFileKeepOpen(std::string_view name, std::span<const std::uint8_t> bytes,
                        int* kept_open) {
  if (kept_open != nullptr) *kept_open = -1;
  std::string dir;
  std::string last;
  if (!ResolveFolders(name, dir, last) || last.empty()) return kPathNotFound;
  if (last.size() > NAME_MAX) return kNameTooLong;
  const std::string path = MatchInFolder(dir, last).value_or(Join(dir, last));
  // The name itself is looked at, not what a link in its place points to: a link is replaced by
  // the new file and its target never written. Anything but a regular file or a link (a device,
  // a FIFO, a socket) is refused and left as it is: renaming over it would remove it.
  struct stat st;
  mode_t keep_mode = 0;
  bool keep = false;
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return kFolderInPlace;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return kAccessDenied;
    if (S_ISREG(st.st_mode)) {
      keep = true;
      keep_mode = st.st_mode & 07777;
    }
  } else if (errno == ENAMETOOLONG) {
    return kNameTooLong;
  }
  RemoveStaleTemporariesOnce(dir);
  // The temporary name is short, whatever the length of the final one, so that any name the
  // file system takes can be saved; the process number and a try count make it unique, and tell
  // the temporaries of a program that has ended from those of one still writing.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = Join(dir, TemporaryName(getpid(), attempt));
    // A new file gets the mode the umask gives, as any program's new file does.
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 1000)) {
      // The folder itself is gone (removed while the program ran): no file can be made in it.
      return errno == ENOENT ? kFolderMissing : OpenError(errno, true);
    }
  }
  int error = 0;
  if (keep && fchmod(fd, keep_mode) != 0) error = kAccessDenied;
  // The bytes reach the disk before the name does: after a power cut the name means either the
  // old file or the whole new one, never an empty one.
  if (error == 0 && !WriteFully(fd, bytes.data(), bytes.size())) error = OpenError(errno, true);
  if (error == 0 && fsync(fd) != 0) error = kDiskWriteError;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = OpenError(errno, true);
  if (error == 0 && kept_open != nullptr) {
    *kept_open = fd;
  } else if (close(fd) != 0 && error == 0) {
    error = kDiskWriteError;
  }
  if (error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  SyncFolder(dir);
  NoteFileChanged(path);
  return 0;
}

int ChangeFolder(std::string_view name) {
  std::string dir;
  std::string last;
  if (name.empty() || !ResolveFolders(name, dir, last)) return kPathNotFound;
  const std::string path = last.empty() ? dir : MatchInFolder(dir, last).value_or(Join(dir, last));
  if (chdir(path.c_str()) == 0) return 0;
  return errno == ENOENT || errno == ENOTDIR ? kPathNotFound : kAccessDenied;
}

int RemoveFile(std::string_view name) {
  const std::optional<std::string> path = ResolveFileName(name);
  if (!path) return kFileNotFound;
  if (unlink(path->c_str()) != 0) return OpenError(errno, true);
  NoteFileChanged(*path);
  return 0;
}

std::vector<std::uint8_t> ReadFileOrStop(std::string_view name, std::size_t most_bytes) {
  ReadResult r = ReadFile(name, most_bytes);
  if (r.dos_error != 0) RuntimeError(r.dos_error, name);
  ReportCutFile(name, r);
  return std::move(r.bytes);
}

void ReplaceFileOrStop(std::string_view name, std::span<const std::uint8_t> bytes) {
  const int error = ReplaceFile(name, bytes);
  if (error != 0) RuntimeError(error, name);
}

std::string CutFileLine(std::string_view file_name, std::size_t most_bytes) {
  return "Warning: " + std::string(file_name) + " is longer than its format holds: its first " +
         std::to_string(most_bytes) + " bytes are read, the rest is left out";
}

void ReportCutFile(std::string_view file_name, const ReadResult& read) {
  if (read.cut) ConsoleNoticeLine(CutFileLine(file_name, read.bytes.size()));
}

std::string UserStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // The base directory specification ignores a relative value.
  if (state != nullptr && state[0] == '/') return Join(state, "vek");
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return Join(home, ".local/state/vek");
  return "";
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return kPathNotFound;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : kAccessDenied;
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const int error = MakeFolders(path.substr(0, slash));
    if (error != 0) return error;
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return OpenError(errno, true);
  return 0;
}

std::string WorkingFolder() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string RuntimeErrorLine(int dos_error, std::string_view file_name) {
  return "Runtime error " + std::to_string(DosErrorNumber(dos_error)) + ": " +
         std::string(DosErrorText(dos_error)) + ": " + std::string(file_name);
}

void RuntimeError(int dos_error, std::string_view file_name) {
  ConsoleErrorLine(RuntimeErrorLine(dos_error, file_name));
  Exit(DosErrorNumber(dos_error));
}

void RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* e = readdir(d)) {
    const pid_t owner = TemporaryOwner(e->d_name);
    if (owner <= 0 || owner == getpid()) continue;
    // A program that still runs may be writing it; only an ended program's is left over.
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;
    stale.emplace_back(e->d_name);
  }
  closedir(d);
  for (const std::string& name : stale) {
    const std::string path = Join(dir, name);
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
  }
}

}  // namespace platform
