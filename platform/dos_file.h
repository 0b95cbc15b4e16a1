// Files as the DOS run time gave them: names compared without regard to case; the calls ending
// in OrStop end the program at any failure to open, create, read or write with the run time's
// "Runtime error" report, the others give the DOS error number for the caller to report.
#pragma once

#include <cstddef>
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
// Failures DOS had no word for, each with its own text and the nearest DOS number (the low
// byte): a name longer than the file system takes, a folder removed while the program ran, a
// folder where a file was to be.
inline constexpr int kNameTooLong = 0x100 | kPathNotFound;
inline constexpr int kFolderMissing = 0x200 | kPathNotFound;
inline constexpr int kFolderInPlace = 0x100 | kAccessDenied;

// The DOS error number of a failure: what the report shows and the exit code.
int DosErrorNumber(int error);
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

// The most bytes a read takes of a file whose format sets no smaller bound (a picture, a mesh):
// enough for any file the programs take, and a bound on memory for any other.
inline constexpr std::size_t kMostFileBytes = std::size_t{256} << 20;

// Text files of a few lines (the view list, "Temp.TMP"): lines of any length the dialogue keeps,
// with room to spare.
inline constexpr std::size_t kMostTextFileBytes = std::size_t{64} << 10;
// A session script: hours of recorded input.
inline constexpr std::size_t kMostScriptBytes = std::size_t{64} << 20;

struct ReadResult {
  std::vector<std::uint8_t> bytes;
  int dos_error = 0;  // 0 when read
  bool cut = false;   // the file is longer than most_bytes: the rest was left unread
};
// Reads at most most_bytes of the file: the most its format can hold. Memory follows the bytes
// read, whatever the file's size.
ReadResult ReadFile(std::string_view name, std::size_t most_bytes = kMostFileBytes);

// "Warning: NAME is longer than its format holds: its first N bytes are read, the rest is left
// out", and that line on the console for a read that was cut.
std::string CutFileLine(std::string_view file_name, std::size_t most_bytes);
void ReportCutFile(std::string_view file_name, const ReadResult& read);

// The one way the programs write a file: the bytes go to a temporary file ".vek-PID-N" in the
// same folder, which is written fully, flushed to the disk, renamed over the name, and then the
// folder is flushed too. So the name always means either the old file or the whole new one. A
// link in the name's place is replaced, its target never written; a device, FIFO or socket there
// is refused as access denied and left as it is, a folder as kFolderInPlace. The new file keeps
// the mode of the regular file it replaces; a new name gets the mode the umask gives. On failure
// the temporary file is removed and the old file is untouched. 0, or the error.
int ReplaceFile(std::string_view name, std::span<const std::uint8_t> bytes);
// The same, but the new file stays open for writing at its end: *kept_open is its descriptor
// (-1 on failure). For a file that grows as the program runs (a recording).
int ReplaceFileKeepOpen(std::string_view name, std::span<const std::uint8_t> bytes, int* kept_open);

// Removes the temporary files that programs which have ended (killed while writing) left in
// the folder ("" for the working directory). The replace path does this once per folder.
void RemoveStaleTemporaries(const std::string& dir);

// Removes the file the name means; 0, or the DOS error (file not found when there is none).
int RemoveFile(std::string_view name);

// Makes the folder the name means the working folder (DOS's change of directory); 0, or the DOS
// error (path not found when there is none).
int ChangeFolder(std::string_view name);

// The same, stopping the program on failure.
// Stops the program when the file cannot be read; reports a read that was cut.
std::vector<std::uint8_t> ReadFileOrStop(std::string_view name,
                                         std::size_t most_bytes = kMostFileBytes);
void ReplaceFileOrStop(std::string_view name, std::span<const std::uint8_t> bytes);
inline void ReplaceFileOrStop(std::string_view name, std::string_view text) {
  ReplaceFileOrStop(name,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The folder where a program keeps what belongs to the user and not to a folder of models:
// $XDG_STATE_HOME/vek, else ~/.local/state/vek ("" when neither can be told). Not created.
std::string UserStateFolder();
// Creates the folder and those above it that are missing, for the user alone; 0 or the error.
int MakeFolders(const std::string& path);
// The working directory's full name ("" when it is gone).
std::string WorkingFolder();

// "Runtime error N: text: FILE", the run time's I/O error report.
std::string RuntimeErrorLine(int dos_error, std::string_view file_name);
// That report on standard error (and the window's text screen), then Exit(N).
[[noreturn]] void RuntimeError(int dos_error, std::string_view file_name);

}  // namespace platform
