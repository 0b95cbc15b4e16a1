// The open lock of a model and the folder lock: who holds a lock, when it is stale, and that the
// folder lock keeps another process out.
#include "platform/open_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "platform/folder_lock.h"
#include "tests/support/in_fresh_folder.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using platform::LockHolder;
using testsupport::ReadText;
using testsupport::WriteText;

class LockInFolder : public testsupport::InFreshFolder {
 protected:
  void TearDown() override {
    platform::ReleaseOpenLock("box.gis");
    InFreshFolder::TearDown();
  }
};

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A process id that no process has now: a child that has ended and been waited for.
long long GonePid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

LockHolder Here(long long pid, long long time = std::time(nullptr)) {
  return {pid, platform::ThisProcess().host, time};
}

void WriteLock(const LockHolder& holder) {
  WriteText("box.lck", Text(platform::LockFileBytes(holder)));
}

TEST(LockFile, WrittenAsThreeLinesAndReadBack) {
  const LockHolder h{4242, "workbench", 1798217106};
  EXPECT_EQ(Text(platform::LockFileBytes(h)), "4242\r\nworkbench\r\n2026-12-25T16:45:06Z\r\n");
  EXPECT_EQ(platform::ReadLockFile(platform::LockFileBytes(h)), h);
  EXPECT_EQ(platform::OpenLockFileName("box.gis"), "box.lck");
  EXPECT_EQ(platform::OpenLockFileName("Cars/BOX.GIS"), "Cars/BOX.lck");
}

TEST(LockFile, WhatIsNoLockIsRefused) {
  for (const std::string text :
       {"", "4242\r\n", "0\r\nh\r\n2026-12-25T16:45:06Z\r\n", "-5\r\nh\r\n2026-12-25T16:45:06Z\r\n",
        "42x\r\nh\r\n2026-12-25T16:45:06Z\r\n", "42\r\n\r\n2026-12-25T16:45:06Z\r\n",
        "42\r\nh\r\n2026-12-25 16:45:06\r\n", "42\r\nh\r\n2026-13-25T16:45:06Z\r\n",
        "99999999999999999999\r\nh\r\n2026-12-25T16:45:06Z\r\n"}) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_FALSE(platform::ReadLockFile(bytes)) << text;
  }
}

TEST_F(LockInFolder, TakenGivenBackAndNotSeenAsAnothers) {
  EXPECT_FALSE(platform::TakeOpenLock("box.gis"));
  const std::optional<LockHolder> written =
      platform::ReadLockFile(testsupport::ReadBytes("box.lck"));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->pid, getpid());
  EXPECT_LE(std::abs(written->time - static_cast<long long>(std::time(nullptr))), 5);
  EXPECT_FALSE(platform::OpenLockHolder("box.gis"));  // this process's own
  EXPECT_FALSE(platform::TakeOpenLock("BOX.gis"));    // one name to DOS, held already
  platform::ReleaseOpenLock("box.gis");
  EXPECT_FALSE(fs::exists("box.lck"));
}

TEST_F(LockInFolder, ALiveHoldersLockIsKeptAStaleOneTakenSilently) {
  struct Case {
    std::string name;
    LockHolder holder;
    bool alive;
  };
  const std::vector<Case> cases = {
      {"running process", Here(getppid()), true},
      {"other host", {GonePid(), "elsewhere.example", std::time(nullptr)}, true},
      {"process gone", Here(GonePid()), false},
      // The parent started after 1971: its id was another process's when this lock was taken.
      {"process id used again", Here(getppid(), 31536000), false},
      // An earlier process of this one's id, not this process.
      {"this id, not taken here", Here(getpid()), false},
  };
  for (const Case& c : cases) {
    WriteLock(c.holder);
    const std::string before = ReadText("box.lck");
    const std::optional<LockHolder> got = platform::TakeOpenLock("box.gis");
    if (c.alive) {
      EXPECT_EQ(got, c.holder) << c.name;
      EXPECT_EQ(platform::OpenLockHolder("box.gis"), c.holder) << c.name;
      EXPECT_EQ(ReadText("box.lck"), before) << c.name;
    } else {
      EXPECT_FALSE(got) << c.name;
      EXPECT_EQ(platform::ReadLockFile(testsupport::ReadBytes("box.lck"))->pid, getpid()) << c.name;
      platform::ReleaseOpenLock("box.gis");
      EXPECT_FALSE(fs::exists("box.lck")) << c.name;
    }
    fs::remove("box.lck");
  }
  // A file that is no lock is taken over too.
  WriteText("box.lck", "garbage");
  EXPECT_FALSE(platform::TakeOpenLock("box.gis"));
  EXPECT_EQ(platform::ReadLockFile(testsupport::ReadBytes("box.lck"))->pid, getpid());
}

TEST_F(LockInFolder, AGivenBackLockLeavesAnothersLockAlone) {
  EXPECT_FALSE(platform::TakeOpenLock("box.gis"));
  // Someone took the lock over meanwhile (a user who removed ours by hand, say).
  WriteLock(Here(getppid()));
  platform::ReleaseOpenLock("box.gis");
  EXPECT_TRUE(fs::exists("box.lck"));
}

// Whether another process can lock the folder right now.
bool OtherProcessCanLock(const fs::path& folder) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LockInFolder, TheFolderLockKeepsOthersOutUntilTheLastIsGivenBack) {
  fs::create_directory("Models");
  {
    platform::FolderLock outer("box.gis");
    ASSERT_TRUE(outer.held());
    EXPECT_FALSE(OtherProcessCanLock(dir_));
    EXPECT_TRUE(OtherProcessCanLock(dir_ / "Models"));
    {
      platform::FolderLock inner("./other.gis");  // the same folder, taken again
      EXPECT_TRUE(inner.held());
      platform::FolderLock sub("models/box.gis");  // found without regard to case
      EXPECT_TRUE(sub.held());
      EXPECT_FALSE(OtherProcessCanLock(dir_ / "Models"));
    }
    EXPECT_FALSE(OtherProcessCanLock(dir_));
    EXPECT_TRUE(OtherProcessCanLock(dir_ / "Models"));
  }
  EXPECT_TRUE(OtherProcessCanLock(dir_));
  EXPECT_FALSE(platform::FolderLock("nowhere/box.gis").held());
}

}  // namespace
