// Files as the DOS run time gave them: names compared without regard to case, and any failure
// to open, create, read or write ends the program with a "Runtime error" report.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The DOS error numbers the run time reports.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;

// "file not found", "disk write error", ...
std::string_view DosErrorText(int dos_error);

// The file a name means: the exact name when it exists, else one whose name differs only in
// case (the first in sorted order when several do). Folders in the name are matched the same way.
std::optional<std::string> ResolveFileName(std::string_view name);

// Whether two names are one name to DOS: the same but for case.
bool SameDosName(std::string_view a, std::string_view b);

// What tells one version of a file from another: a file written anew has another stamp.
struct FileStamp {
  unsigned long long device = 0, inode = 0, size = 0;
  long long modified_ns = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file the name means; nothing when there is none.
std::optional<FileStamp> StampOfFile(std::string_view name);

struct ReadResult {
  std::vector<std::uint8_t> bytes;
  int dos_error = 0;  // 0 when read
};
ReadResult ReadFile(std::string_view name);
// Creates the file, or replaces the one the name means; 0 or the DOS error.
int WriteFile(std::string_view name, std::span<const std::uint8_t> bytes);

// Like WriteFile, but the old file stays whole until the new one is complete: the bytes go to a
// temporary file in the same folder, which is then renamed over the old one. On failure the
// temporary file is removed and the old file is untouched.
int ReplaceFile(std::string_view name, std::span<const std::uint8_t> bytes);

// Removes the file the name means; 0, or the DOS error (file not found when there is none).
int RemoveFile(std::string_view name);

// Makes the folder the name means the working folder (DOS's change of directory); 0, or the DOS
// error (path not found when there is none).
int ChangeFolder(std::string_view name);

// The same, stopping the program on failure.
std::vector<std::uint8_t> ReadFileOrStop(std::string_view name);
void WriteFileOrStop(std::string_view name, std::span<const std::uint8_t> bytes);
inline void WriteFileOrStop(std::string_view name, std::string_view text) {
  WriteFileOrStop(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ReplaceFileOrStop(std::string_view name, std::span<const std::uint8_t> bytes);
inline void ReplaceFileOrStop(std::string_view name, std::string_view text) {
  ReplaceFileOrStop(name,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The run time's I/O error report: "Runtime error N (text): FILE" on standard error, then
// Exit(N).
[[noreturn]] void RuntimeError(int dos_error, std::string_view file_name);

}  // namespace platform
