// A lock file is created whole or not at all: its bytes go to a temporary file that is then
// linked to the lock's name, which fails when the name exists. Every change of a lock file
// happens under the folder's lock, so a stale lock is taken over by one program only.
#include "platform/open_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/byte_reader.h"
#include "platform/dos_file.h"
#include "platform/folder_lock.h"
#include "platform/machine.h"
#include "platform/write_fully.h"

namespace platform {
namespace {

struct HeldLock {
  std::string path;
  std::vector<std::uint8_t> bytes;
  // A new model's file that is still only its name's reservation, as it was created.
  std::string reserved_model;
  std::optional<FileStamp> reserved_stamp;
};

// The locks this process holds, given back at its end; only open_lock.cpp touches it.
std::vector<HeldLock> g_held_locks;
bool g_release_at_exit = false;

constexpr std::size_t kLongestLockFile = 512;

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

std::string TimeText(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::optional<long long> ParseTime(const std::string& text) {
  // Exactly "YYYY-MM-DDTHH:MM:SSZ": digits where digits stand, nothing else.
  static constexpr std::string_view kForm = "0000-00-00T00:00:00Z";
  if (text.size() != kForm.size()) return std::nullopt;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) return std::nullopt;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char z = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z,
                  &used) != 7 ||
      used != 20 || z != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 ||
      s > 60 || y < 1970) {
    return std::nullopt;
  }
  std::tm utc{};
  utc.tm_year = y - 1900;
  utc.tm_mon = mo - 1;
  utc.tm_mday = d;
  utc.tm_hour = h;
  utc.tm_min = mi;
  utc.tm_sec = s;
  return static_cast<long long>(timegm(&utc));
}

#ifndef __EMSCRIPTEN__
// When the process of that id started, in seconds since 1970; nothing when it cannot be told.
// (The page has no processes but its own.)
std::optional<long long> ProcessStart(long long pid) {
  std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat_file, line)) return std::nullopt;
  // The command name in parentheses may hold blanks and parentheses; the fields after the last
  // ")" are plain numbers, the start time (in clock ticks after boot) the 20th of them.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 0; i < 20 && fields >> field; ++i) {
    if (i == 19) ticks = std::strtoull(field.c_str(), nullptr, 10);
  }
  std::ifstream stat_all("/proc/stat");
  long long boot = -1;
  while (std::getline(stat_all, line)) {
    if (line.rfind("btime ", 0) == 0) boot = std::atoll(line.c_str() + 6);
  }
  const long per_second = sysconf(_SC_CLK_TCK);
  if (boot < 0 || per_second <= 0) return std::nullopt;
  return boot + static_cast<long long>(ticks / static_cast<unsigned long long>(per_second));
}
#endif

std::string LockPath(std::string_view model_file) {
  const std::string name = OpenLockFileName(model_file);
  return ResolveFileName(name).value_or(name);
}

// The lock file's holder; nothing when there is none or it cannot be read as one.
std::optional<LockHolder> ReadHolder(const std::string& path, std::vector<std::uint8_t>* bytes) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) > kLongestLockFile) {
    return std::nullopt;
  }
  ReadResult r = ReadFile(path);
  if (r.dos_error != 0) return std::nullopt;
  if (bytes != nullptr) *bytes = r.bytes;
  return ReadLockFile(r.bytes);
}

bool IsHeldHere(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  for (const HeldLock& h : g_held_locks) {
    if (h.path == path && h.bytes == bytes) return true;
  }
  return false;
}

// Removes the lock file if it is still the one this process wrote.
void Release(std::vector<HeldLock>::iterator it) {
  FolderLock folder(it->path);
  std::vector<std::uint8_t> bytes;
  ReadHolder(it->path, &bytes);
  if (bytes == it->bytes) unlink(it->path.c_str());
  if (it->reserved_stamp && StampOfFile(it->reserved_model) == it->reserved_stamp) {
    unlink(it->reserved_model.c_str());
  }
  g_held_locks.erase(it);
}

void ReleaseAll() {
  while (!g_held_locks.empty()) Release(g_held_locks.end() - 1);
}

// Creates path with the bytes, only when no file of that name exists; false otherwise.
bool CreateWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary =
        FolderOf(path) + ".vek-lock-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteFully(fd, bytes.data(), bytes.size());
  ok = close(fd) == 0 && ok;
  bool linked = ok && link(temporary.c_str(), path.c_str()) == 0;
  const int link_error = errno;
  unlink(temporary.c_str());
  if (ok && !linked && link_error != EEXIST) {
    // A file system without hard links (the web page's folder in memory): the exclusive create
    // still makes sure that no file of the name is there, though a crash may leave it short.
    const int direct = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (direct < 0) return false;
    linked = WriteFully(direct, bytes.data(), bytes.size());
    linked = close(direct) == 0 && linked;
    if (!linked) unlink(path.c_str());
  }
  if (linked) NoteFileChanged(path);
  return linked;
}

}  // namespace

std::string OpenLockFileName(std::string_view model_file) {
  std::string name(model_file);
  if (name.size() >= 4 && SameDosName(std::string_view(name).substr(name.size() - 4), ".gis")) {
    name.resize(name.size() - 4);
  }
  return name + ".lck";
}

std::vector<std::uint8_t> LockFileBytes(const LockHolder& holder) {
  const std::string text =
      std::to_string(holder.pid) + "\r\n" + holder.host + "\r\n" + TimeText(holder.time) + "\r\n";
  return {text.begin(), text.end()};
}

std::optional<LockHolder> ReadLockFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kLongestLockFile) return std::nullopt;
  ByteReader reader(bytes);
  const std::string pid = reader.ReadLine(32);
  LockHolder holder;
  holder.host = reader.ReadLine(256);
  const std::string time = reader.ReadLine(32);
  if (pid.empty() || pid.size() > 18 || holder.host.empty() || holder.host.size() > 255) {
    return std::nullopt;
  }
  for (const char c : pid) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  holder.pid = std::atoll(pid.c_str());
  if (holder.pid < 1) return std::nullopt;
  const std::optional<long long> t = ParseTime(time);
  if (!t) return std::nullopt;
  holder.time = *t;
  return holder;
}

LockHolder ThisProcess() {
  return {static_cast<long long>(getpid()), HostName(), static_cast<long long>(std::time(nullptr))};
}

namespace {

// Whether the holder's process still runs: on this host, a process of that id that started no
// later than the lock was taken; on another host it cannot be told, and counts as running.
bool HolderIsAlive(const LockHolder& holder) {
#ifdef __EMSCRIPTEN__
  // The page runs one program at a time: a lock left in its folder is an earlier page's.
  (void)holder;
  return false;
#else
  if (holder.host != HostName()) return true;
  if (holder.pid > 0x7fffffff) return false;
  if (kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH) return false;
  // The process id may since have gone to another process.
  const std::optional<long long> start = ProcessStart(holder.pid);
  return !start || *start <= holder.time + 1;
#endif
}

}  // namespace

std::optional<LockHolder> OpenLockHolder(std::string_view model_file) {
  FolderLock folder(model_file);
  const std::string path = LockPath(model_file);
  std::vector<std::uint8_t> bytes;
  const std::optional<LockHolder> holder = ReadHolder(path, &bytes);
  if (!holder || IsHeldHere(path, bytes) || !HolderIsAlive(*holder)) return std::nullopt;
  // A lock of this process id that this process did not take was left by an earlier one.
  if (holder->pid == getpid() && holder->host == HostName()) return std::nullopt;
  return holder;
}

std::optional<LockHolder> TakeOpenLock(std::string_view model_file) {
  FolderLock folder(model_file);
  const std::string path = LockPath(model_file);
  std::vector<std::uint8_t> bytes;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    const std::optional<LockHolder> holder = ReadHolder(path, &bytes);
    if (holder && IsHeldHere(path, bytes)) return std::nullopt;
    if (const std::optional<LockHolder> other = OpenLockHolder(model_file)) return other;
    // Stale, or not a lock file: taken over. Only a plain file is removed for it.
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return std::nullopt;
    unlink(path.c_str());
  }
  HeldLock held;
  held.path = path;
  held.bytes = LockFileBytes(ThisProcess());
  if (!CreateWhole(path, held.bytes)) return std::nullopt;
  g_held_locks.push_back(std::move(held));
  if (!g_release_at_exit) {
    g_release_at_exit = true;
    std::atexit(ReleaseAll);
  }
  return std::nullopt;
}

bool ReserveNewModel(std::string_view model_file, std::span<const std::uint8_t> bytes) {
  FolderLock folder(model_file);
  if (ResolveFileName(model_file)) return false;
  const std::string path(model_file);
  if (!CreateWhole(path, bytes)) return false;
  TakeOpenLock(model_file);
  const std::string lock = LockPath(model_file);
  for (HeldLock& h : g_held_locks) {
    if (h.path != lock) continue;
    h.reserved_model = path;
    h.reserved_stamp = StampOfFile(path);
  }
  return true;
}

void KeepReservedModel(std::string_view model_file) {
  const std::string lock = LockPath(model_file);
  for (HeldLock& h : g_held_locks) {
    if (h.path == lock) h.reserved_stamp.reset();
  }
}

void ReleaseOpenLock(std::string_view model_file) {
  const std::string path = LockPath(model_file);
  for (auto it = g_held_locks.begin(); it != g_held_locks.end(); ++it) {
    if (it->path == path) {
      Release(it);
      return;
    }
  }
}

}  // namespace platform
