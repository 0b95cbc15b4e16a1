// The one replace path every written file takes: what stands in the name's place (a link, a
// device, a FIFO, an old file with its mode), the temporaries of ended programs, the order in
// which the bytes and the name reach the disk, the bound on what a read takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/png_writer.h"
#include "platform/session_recorder.h"
#include "platform/shown_text.h"
#include "tests/support/in_fresh_folder.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadText;
using testsupport::WriteText;

std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

class ReplacePath : public testsupport::InFreshFolder {};

// Each program's way of writing a file, reduced to "write this name": 0 when written.
struct Writer {
  const char* what;
  std::function<bool(const std::string&)> write;
};

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"ReplaceFile (a save, an export, the recovery files, Temp.TMP, a new model, a view image, "
       "the icon file)",
       [](const std::string& name) { return platform::ReplaceFile(name, Bytes("new")) == 0; }},
      {"a shot",
       [](const std::string& name) {
         std::string why;
         return platform::WritePng(name, platform::PixelFrame{}, platform::DacTable{}, why);
       }},
      {"a recording",
       [](const std::string& name) {
         platform::SessionRecorder r;
         std::string why;
         return r.Open(name, "vek", false, why);
       }},
  };
  return writers;
}

TEST_F(ReplacePath, ALinkInTheNamesPlaceIsReplacedAndItsTargetNeverWritten) {
  const fs::path outside = FreshFolder("outside");
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.what);
    struct Case {
      const char* what;
      std::function<void()> make;
      std::function<bool()> target_unchanged;
    };
    const std::vector<Case> cases = {
        {"a link to a file elsewhere",
         [&] {
           WriteText(outside / "precious", "keep me");
           fs::create_symlink(outside / "precious", "out.gis");
         },
         [&] { return ReadText(outside / "precious") == "keep me"; }},
        {"a dangling link", [&] { fs::create_symlink(outside / "nothing", "out.gis"); },
         [&] { return !fs::exists(outside / "nothing"); }},
        {"a link to a device", [] { fs::create_symlink("/dev/null", "out.gis"); },
         [] { return fs::is_character_file("/dev/null"); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      fs::remove("out.gis");
      c.make();
      ASSERT_TRUE(w.write("out.gis"));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("out.gis")));
      EXPECT_TRUE(c.target_unchanged());
    }
  }
}

TEST_F(ReplacePath, ADeviceFifoOrSocketInTheNamesPlaceIsRefusedAndLeftAsItIs) {
  ASSERT_EQ(mkfifo("fifo.gis", 0644), 0);
  std::vector<std::string> names = {"fifo.gis"};
  // A device node of the test's own (the null device's numbers): only root may make one.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(mknod("node.png", S_IFCHR | 0666, makedev(1, 3)), 0);
    names.push_back("node.png");
  } else {
    std::cout << "not root: no device node of the test's own, /dev/null stands in\n";
    names.push_back("/dev/null");
  }
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.what);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      struct stat before;
      ASSERT_EQ(lstat(name.c_str(), &before), 0);
      EXPECT_FALSE(w.write(name));
      struct stat after;
      ASSERT_EQ(lstat(name.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
  }
  EXPECT_EQ(platform::ReplaceFile("fifo.gis", Bytes("x")), platform::kAccessDenied);
  // Nothing but the nodes is left in the folder: no temporary file.
  for (const auto& e : fs::directory_iterator(dir_)) {
    EXPECT_FALSE(e.path().filename().string().starts_with(".vek-")) << e.path();
  }
}

TEST_F(ReplacePath, TheReplacedFileKeepsItsModeAndANewOneGetsTheUmasks) {
  for (const mode_t mode : {0600u, 0640u, 0755u, 0444u}) {
    SCOPED_TRACE(mode);
    WriteText("model.gis", "old");
    ASSERT_EQ(chmod("model.gis", mode), 0);
    ASSERT_EQ(platform::ReplaceFile("MODEL.GIS", Bytes("new")), 0);
    struct stat st;
    ASSERT_EQ(stat("model.gis", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(ReadText("model.gis"), "new");
  }
  for (const mode_t mask : {022u, 027u, 077u}) {
    SCOPED_TRACE(mask);
    fs::remove("new.gis");
    const mode_t old_mask = umask(mask);
    ASSERT_EQ(platform::ReplaceFile("new.gis", Bytes("x")), 0);
    umask(old_mask);
    struct stat st;
    ASSERT_EQ(stat("new.gis", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
  }
}

// A process number that no process has now: a child that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

TEST_F(ReplacePath, TemporariesOfEndedProgramsAreRemovedOthersKept) {
  const std::string dead = ".vek-" + std::to_string(EndedProcess()) + "-0";
  const std::string mine = ".vek-" + std::to_string(getpid()) + "-3";
  const std::string living = ".vek-1-0";  // init runs as long as the machine
  const std::vector<std::string> kept = {mine, living, ".vek-x-0", ".vek-", ".vekrc", "box.gis"};
  WriteText(dead, "half a model");
  for (const std::string& name : kept) WriteText(name, "x");
  fs::create_directory("Sub");
  WriteText("Sub/" + dead, "half a view image");
  platform::RemoveStaleTemporaries("");
  EXPECT_FALSE(fs::exists(dead));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(name)) << name;
  // Another folder's are removed by the first write into it.
  EXPECT_TRUE(fs::exists("Sub/" + dead));
  ASSERT_EQ(platform::ReplaceFile("Sub/new.gis", Bytes("x")), 0);
  EXPECT_FALSE(fs::exists("Sub/" + dead));
}

TEST_F(ReplacePath, TheBytesReachTheDiskBeforeTheNameAndTheFolderAfter) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  // The probe program writes one file by the replace path; strace notes the calls in order. (The
  // leak checker of a sanitizer build cannot run under a tracer.)
  const std::string cmd =
      "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=openat,fsync,rename,renameat,renameat2,"
      "close -o " +
      (dir_ / "trace").string() + " " + PROBE_PROGRAM + " replace out.gis";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadText("out.gis"), "replaced");
  const std::string trace = ReadText(dir_ / "trace");
  // The temporary's descriptor, from its open.
  const std::size_t open = trace.find(".vek-");
  ASSERT_NE(open, std::string::npos) << trace;
  const std::size_t equals = trace.find("= ", open);
  const std::string fd = trace.substr(equals + 2, trace.find('\n', equals) - equals - 2);
  const std::size_t file_sync = trace.find("fsync(" + fd + ")", open);
  const std::size_t rename = trace.find("rename", open);
  const std::size_t folder_open = trace.find("O_DIRECTORY", rename);
  ASSERT_NE(file_sync, std::string::npos) << trace;
  ASSERT_NE(rename, std::string::npos) << trace;
  ASSERT_NE(folder_open, std::string::npos) << trace;
  EXPECT_LT(file_sync, rename) << trace;
  const std::size_t folder_equals = trace.find("= ", folder_open);
  const std::string folder_fd =
      trace.substr(folder_equals + 2, trace.find('\n', folder_equals) - folder_equals - 2);
  EXPECT_NE(trace.find("fsync(" + folder_fd + ")", folder_open), std::string::npos) << trace;
}

TEST_F(ReplacePath, AReadTakesAtMostWhatItsFormatHolds) {
  // A model file padded to 1 GB (sparse: it takes no disk) is read as its first bytes, in
  // memory far below its size.
  {
    const int fd = open("big.gis", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "\x01\x02\x03\x04\x00", 5), 5);
    ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
    close(fd);
  }
  struct Case {
    std::size_t most;
    std::size_t got;
    bool cut;
  };
  for (const Case& c : {Case{1789, 1789, true}, Case{5, 5, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(c.most);
    const platform::ReadResult r = platform::ReadFile("big.gis", c.most);
    EXPECT_EQ(r.dos_error, 0);
    EXPECT_EQ(r.bytes.size(), c.got);
    EXPECT_EQ(r.cut, c.cut);
  }
  WriteText("small.gis", "\x01\x02\x03\x04");
  const platform::ReadResult whole = platform::ReadFile("small.gis", 4);
  EXPECT_EQ(whole.bytes.size(), 4u);
  EXPECT_FALSE(whole.cut);
  EXPECT_EQ(platform::CutFileLine("big.gis", 1789),
            "Warning: big.gis is longer than its format holds: its first 1789 bytes are read, "
            "the rest is left out");
}

TEST(ShownText, ControlBytesAreShownNeverSent) {
  struct Case {
    std::string raw;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"plain name", "plain name"},
      {"\x1b]0;owned\x07", "^[]0;owned^G"},  // a terminal title sequence
      {"a\tb\rc\x7f", "a^Ib^Mc^?"},
      {"two\nlines", "two\nlines"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 stays
      {"\xc2\x9b"
       "31m",
       "?31m"},  // the C1 control CSI
      {"\x9b"
       "31m",
       "?31m"},            // a byte that is no UTF-8
      {"\xe2\x82", "??"},  // half a character
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ShownText(c.raw), c.shown) << c.raw;
}

TEST(ShownText, ANameIsCutBetweenCharacters) {
  struct Case {
    std::string typed;
    std::size_t characters;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"houseboat", 7, "housebo"},
      {"h\xc3\xa4userchen", 7, "h\xc3\xa4userc"},  // ä is one character of two bytes
      {"\xe5\xae\xb6\xe5\xae\xb6\xe5\xae\xb6", 2, "\xe5\xae\xb6\xe5\xae\xb6"},
      {"abcdef\xc3\xa4x", 7, "abcdef\xc3\xa4"},  // never half of ä
      {"short", 7, "short"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FirstCharacters(c.typed, c.characters), c.kept) << c.typed;
  }
}

}  // namespace
