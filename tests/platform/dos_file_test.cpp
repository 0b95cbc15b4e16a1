// DOS file names on a case-sensitive disk, and the run time's error report.
#include "platform/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadText;
using testsupport::WriteText;

// Runs the test body in a fresh working directory.
class InFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = FreshFolder();
    fs::current_path(dir_);
  }
  void TearDown() override { fs::current_path(old_); }
  fs::path old_, dir_;
};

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
  ASSERT_EQ(platform::WriteFile("Temp.TMP", Bytes("new")), 0);
  EXPECT_EQ(FilesIn(dir_), 1u);
  EXPECT_EQ(ReadText("temp.tmp"), "new");

  WriteText("IconFile.DAT", "old");
  ASSERT_EQ(platform::WriteFile("iconfile.dat", Bytes("packed")), 0);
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
  EXPECT_EQ(platform::ReadFile("folder").dos_error, platform::kAccessDenied);
  EXPECT_EQ(platform::WriteFile("nowhere/new.gis", Bytes("x")), platform::kPathNotFound);
  EXPECT_EQ(platform::WriteFile("folder", Bytes("x")), platform::kAccessDenied);
  if (geteuid() != 0) {  // root may write anywhere
    WriteText("locked.gis", "x");
    chmod("locked.gis", 0444);
    EXPECT_EQ(platform::WriteFile("locked.gis", Bytes("y")), platform::kAccessDenied);
  }
  // A full disk is a write error.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(platform::WriteFile("/dev/full", Bytes("y")), platform::kDiskWriteError);
  }
}

TEST_F(InFolder, EmptyFileReadsAsNoBytes) {
  WriteText("empty.gis", "");
  const platform::ReadResult r = platform::ReadFile("EMPTY.GIS");
  EXPECT_EQ(r.dos_error, 0);
  EXPECT_TRUE(r.bytes.empty());
}

TEST(RuntimeError, ReportsTheNumberAndTheFileAndExitsWithIt) {
  EXPECT_EXIT(platform::ReadFileOrStop("surely-missing-file.dat"), ::testing::ExitedWithCode(2),
              "Runtime error 2: file not found: surely-missing-file.dat");
  EXPECT_EXIT(platform::WriteFileOrStop("/dev/full", std::string_view("x")),
              ::testing::ExitedWithCode(101), "Runtime error 101: disk write error: /dev/full");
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
  EXPECT_EXIT(platform::ReplaceFileOrStop((dir_ / "model.rwx").string(), std::string_view("x")),
              ::testing::ExitedWithCode(5), "Runtime error 5: file access denied: ");
}

}  // namespace
