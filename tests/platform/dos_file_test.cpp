// DOS file names on a case-sensitive disk, and the run time's error report.
#include "platform/dos_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/headless_machine.h"
#include "tests/support/in_fresh_folder.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadText;
using testsupport::WriteText;

// Runs the test body in a fresh working directory.
class InFolder : public testsupport::InFreshFolder {};

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

std::size_t FilesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

TEST_F(InFolder, ReadingFindsANameThatDiffersInCase) {
  struct Case {
    const char* on_disk;
    const char* asked;
  };
  for (const Case& c : {Case{"iconfile.dat", "IconFile.DAT"}, Case{"Temp.TMP", "temp.tmp"},
                        Case{"MODEL.GIS", "model.gis"}}) {
    WriteText(c.on_disk, c.on_disk);
    const platform::ReadResult r = platform::ReadFile(c.asked);
    EXPECT_EQ(r.dos_error, 0) << c.asked;
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), c.on_disk);
  }
}

TEST_F(InFolder, CreatingReplacesTheFileThatDiffersInCase) {
  WriteText("temp.tmp", "old");
  ASSERT_EQ(platform::ReplaceFile("Temp.TMP", Bytes("new")), 0);
  EXPECT_EQ(FilesIn(dir_), 1u);
  EXPECT_EQ(ReadText("temp.tmp"), "new");

  WriteText("IconFile.DAT", "old");
  ASSERT_EQ(platform::ReplaceFile("iconfile.dat", Bytes("packed")), 0);
  EXPECT_EQ(FilesIn(dir_), 2u);
  EXPECT_EQ(ReadText("IconFile.DAT"), "packed");
}

TEST_F(InFolder, ExactNameWinsAndFoldersMatchWithoutCase) {
  WriteText("a.gis", "lower");
  WriteText("A.GIS", "upper");
  EXPECT_EQ(*platform::ResolveFileName("A.GIS"), "A.GIS");
  EXPECT_EQ(*platform::ResolveFileName("a.GIS"), "A.GIS");  // first in sorted order
  fs::create_directory("Pics");
  WriteText("Pics/Front.gis", "x");
  EXPECT_EQ(*platform::ResolveFileName("pics/FRONT.GIS"), "Pics/Front.gis");
  EXPECT_FALSE(platform::ResolveFileName("nothing.gis"));
}

TEST_F(InFolder, FailuresCarryTheDosErrorNumber) {
  fs::create_directory("folder");
  EXPECT_EQ(platform::ReadFile("missing.gis").dos_error, platform::kFileNotFound);
  EXPECT_EQ(platform::ReadFile("nowhere/missing.gis").dos_error, platform::kPathNotFound);
  EXPECT_EQ(platform::ReadFile("folder").dos_error, platform::kFolderInPlace);
  EXPECT_EQ(platform::ReplaceFile("nowhere/new.gis", Bytes("x")), platform::kPathNotFound);
  EXPECT_EQ(platform::ReplaceFile("folder", Bytes("x")), platform::kFolderInPlace);
  if (geteuid() != 0) {  // root may write anywhere
    WriteText("locked.gis", "x");
    chmod("locked.gis", 0444);
    EXPECT_EQ(platform::ReplaceFile("locked.gis", Bytes("y")), platform::kAccessDenied);
  }
}

TEST_F(InFolder, FilesThatAreNotRegularAreRefusedAtOnce) {
  // A FIFO would block the open until a writer (or reader) came; a device or a socket is no
  // file a program of this suite reads or writes. Each is refused at once as unreadable, and
  // nothing is replaced. A hang fails the test through the alarm.
  alarm(20);
  ASSERT_EQ(mkfifo("pipe.gis", 0644), 0);
  const int socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", "socket.gis");
  ASSERT_EQ(bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  for (const char* name : {"pipe.gis", "PIPE.GIS", "socket.gis", "/dev/zero", "/dev/null"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::ReadFile(name).dos_error, platform::kAccessDenied);
    EXPECT_EQ(platform::ReplaceFile(name, Bytes("x")), platform::kAccessDenied);
    EXPECT_EQ(platform::ReplaceFile(name, Bytes("x")), platform::kAccessDenied);
  }
  // A FIFO that has a reader is still refused, and the reader gets nothing.
  const int reader = open("pipe.gis", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(platform::ReplaceFile("pipe.gis", Bytes("x")), platform::kAccessDenied);
  char c;
  EXPECT_LE(read(reader, &c, 1), 0);
  close(reader);
  close(socket_fd);
  EXPECT_TRUE(fs::is_fifo("pipe.gis"));
  EXPECT_TRUE(fs::is_socket("socket.gis"));
  // The runtime error is the DOS machine's: it ends a program that runs on one.
  const testsupport::HeadlessMachine machine;
  EXPECT_EXIT(platform::ReadFileOrStop("pipe.gis"), ::testing::ExitedWithCode(5),
              "Runtime error 5: file access denied: pipe.gis");
  alarm(0);
}

TEST_F(InFolder, ReplacingTakesAnyNameTheFileSystemTakes) {
  // The longest names a folder holds (255 bytes with ".gis"), new and over an old file; the
  // temporary file beside it has a short name of its own and is gone afterwards.
  for (const std::size_t length : {244u, 248u, 251u}) {
    const std::string name = std::string(length, 'm') + ".gis";
    SCOPED_TRACE(length);
    EXPECT_EQ(platform::ReplaceFile(name, Bytes("first")), 0);
    EXPECT_EQ(ReadText(name), "first");
    EXPECT_EQ(platform::ReplaceFile(name, Bytes("second")), 0);
    EXPECT_EQ(ReadText(name), "second");
    EXPECT_EQ(FilesIn(dir_), 1u);
    fs::remove(name);
  }
  // A name past the limit cannot be created at all, and leaves nothing behind either.
  EXPECT_EQ(platform::ReplaceFile(std::string(252, 'm') + ".gis", Bytes("x")),
            platform::kNameTooLong);
  EXPECT_EQ(FilesIn(dir_), 0u);
  // Into a folder of the name, matched without regard to case.
  fs::create_directory("Sub");
  EXPECT_EQ(platform::ReplaceFile("sub/" + std::string(251, 'n') + ".gis", Bytes("x")), 0);
  EXPECT_EQ(FilesIn(dir_ / "Sub"), 1u);
}

TEST_F(InFolder, EmptyFileReadsAsNoBytes) {
  WriteText("empty.gis", "");
  const platform::ReadResult r = platform::ReadFile("EMPTY.GIS");
  EXPECT_EQ(r.dos_error, 0);
  EXPECT_TRUE(r.bytes.empty());
}

TEST(RuntimeError, ReportsTheNumberAndTheFileAndExitsWithIt) {
  // The runtime error is the DOS machine's: it ends a program that runs on one.
  const testsupport::HeadlessMachine machine;
  EXPECT_EXIT(platform::ReadFileOrStop("surely-missing-file.dat"), ::testing::ExitedWithCode(2),
              "Runtime error 2: file not found: surely-missing-file.dat");
  EXPECT_EXIT(platform::ReplaceFileOrStop("/dev/full", std::string_view("x")),
              ::testing::ExitedWithCode(5), "Runtime error 5: file access denied: /dev/full");
}

}  // namespace

namespace {

// A small file system of its own, so a full disk and a read-only folder can be had for real.
// Mounting needs root; elsewhere these tests are skipped.
class TinyDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshFolder() / "disk";
    fs::create_directories(dir_);
    const std::string cmd = "mount -t tmpfs -o size=64k tmpfs " + dir_.string() + " 2>/dev/null";
    if (geteuid() != 0 || std::system(cmd.c_str()) != 0) GTEST_SKIP() << "cannot mount a tmpfs";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) {
      const std::string cmd = "umount " + dir_.string();
      EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
  }
  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(TinyDisk, FullDiskIsAWriteError) {
  const std::vector<std::uint8_t> big(100000, 'n');
  EXPECT_EQ(platform::ReplaceFile((dir_ / "big.gis").string(), big), platform::kDiskWriteError);
  // The runtime error is the DOS machine's: it ends a program that runs on one.
  const testsupport::HeadlessMachine machine;
  EXPECT_EXIT(platform::ReplaceFileOrStop((dir_ / "big.gis").string(), big),
              ::testing::ExitedWithCode(101), "Runtime error 101: disk write error: ");
}

TEST_F(TinyDisk, FullDiskLeavesTheOldFileWhole) {
  const std::string old_text(20000, 'o');
  WriteText(dir_ / "model.gis", old_text);
  const std::vector<std::uint8_t> big(60000, 'n');
  EXPECT_EQ(platform::ReplaceFile((dir_ / "MODEL.GIS").string(), big), platform::kDiskWriteError);
  EXPECT_EQ(ReadText(dir_ / "model.gis"), old_text);
  EXPECT_EQ(FilesIn(dir_), 1u);  // no temporary file left behind
  // Small enough: replaced, under the old spelling.
  EXPECT_EQ(platform::ReplaceFile((dir_ / "MODEL.GIS").string(), Bytes("new")), 0);
  EXPECT_EQ(ReadText(dir_ / "model.gis"), "new");
  EXPECT_EQ(FilesIn(dir_), 1u);
}

TEST_F(TinyDisk, FolderRefusingWritesLeavesTheOldFileWhole) {
  WriteText(dir_ / "model.rwx", "old");
  const std::string cmd = "mount -o remount,ro " + dir_.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(platform::ReplaceFile((dir_ / "model.rwx").string(), Bytes("new")),
            platform::kAccessDenied);
  EXPECT_EQ(ReadText(dir_ / "model.rwx"), "old");
  // The runtime error is the DOS machine's: it ends a program that runs on one.
  const testsupport::HeadlessMachine machine;
  EXPECT_EXIT(platform::ReplaceFileOrStop((dir_ / "model.rwx").string(), std::string_view("x")),
              ::testing::ExitedWithCode(5), "Runtime error 5: file access denied: ");
}

}  // namespace
