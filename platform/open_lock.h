// The open lock of a model: while the modeller has "box.gis" open, the small text file "box.lck"
// beside it names the process, the host and the time it was opened. Another modeller is told
// and asked, a conversion refuses to write over it, and a lock whose process has gone (a crash,
// SIGKILL, a machine that went down) is stale: the next program takes it over silently.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LockHolder {
  long long pid = 0;
  std::string host;
  long long time = 0;  // when the lock was taken, seconds since 1970 (UTC)
  friend bool operator==(const LockHolder&, const LockHolder&) = default;
};

// "box.lck" for "box.gis" (and for "box"): the model file's name without ".gis".
std::string OpenLockFileName(std::string_view model_file);

// The lock file's three lines, each ended by CR LF: the process id, the host name and the time
// as "2026-12-25T16:45:06Z".
std::vector<std::uint8_t> LockFileBytes(const LockHolder& holder);
// Nothing when the bytes are not such a file (a process id of 1 or more, a host of at most 255
// characters, a time in the form above).
std::optional<LockHolder> ReadLockFile(std::span<const std::uint8_t> bytes);

// This process, now.
LockHolder ThisProcess();

// The running program other than this one that has the model open; nothing when the model is
// not locked, the lock is stale or unreadable, or this process holds it.
std::optional<LockHolder> OpenLockHolder(std::string_view model_file);

// Takes the model's open lock for this process, under the folder's lock: a stale lock is
// replaced. Returns the holder when another running program has it, and then changes nothing;
// nothing when this process holds it now (also when it held it already). A lock that cannot be
// written (a read-only folder) is not an error: the model is opened without one.
std::optional<LockHolder> TakeOpenLock(std::string_view model_file);

// A new model's name, reserved the moment it is given: under the folder's lock, the model file is
// created with the bytes and its open lock taken, unless a file of that name (without regard to
// case) is there already. True when reserved. Until KeepReservedModel, the file is the
// reservation only: the lock given back (or the program's end) removes it again, unless another
// program has written it since.
bool ReserveNewModel(std::string_view model_file, std::span<const std::uint8_t> bytes);
void KeepReservedModel(std::string_view model_file);

// Gives the lock back: removes the lock file if it is still this process's own. Every lock still
// held is given back when the process ends through exit().
void ReleaseOpenLock(std::string_view model_file);

}  // namespace platform
