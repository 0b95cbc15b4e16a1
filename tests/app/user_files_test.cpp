// No edit lost, no file clobbered: a save that fails says why and asks again; the end of input
// keeps the model in recovery files that the next start offers; nothing of another model is
// replaced without a question; a declined recovery stays; files and names from outside are
// bounded and shown safely.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Count;
using testsupport::FreshFolder;
using testsupport::ReadText;
using testsupport::RunResult;
using testsupport::WriteText;

// Three points and one triangle, as a model file holds them.
const std::string kBox = testsupport::kBoxModelText;
const std::string kOther("\x01\x05\x05\x05\x00", 5);
const std::string kSavePrompt =
    "Enter the output base file name, i.e. without the 's.VEK' extension: ";
const std::string kNoViews = "\r\n\r\n\r\n\r\n";

bool Contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

// The session's script, log and state folder lie beside the model folder, so that the model
// folder can refuse writes or vanish.
struct Place {
  fs::path side;    // the script, the log, the user's state folder
  fs::path models;  // the working directory
};

Place MakePlace(const std::string& suffix = "") {
  Place p;
  p.side = FreshFolder(suffix);
  p.models = p.side / "models";
  fs::create_directories(p.models);
  WriteText(p.side / "session.txt", testsupport::QuitKey());  // opens, then quits
  WriteText(p.side / "picgrab.txt", "");
  return p;
}

std::vector<std::pair<std::string, std::string>> Env(const Place& p) {
  auto env = testsupport::VekEnvironment(p.side, true, true);
  env.push_back({"XDG_STATE_HOME", (p.side / "state").string()});
  return env;
}

RunResult RunVek(const Place& p, const std::string& input) {
  return testsupport::RunProgram(VEK_PROGRAM, p.models, Env(p), input);
}

bool Root() {
  return geteuid() == 0;
}

// A folder of a small tmpfs of its own (root only), or "" when none can be mounted.
bool MountTinyDisk(const fs::path& dir, const std::string& options) {
  if (!Root()) return false;
  const std::string cmd =
      "mount -t tmpfs -o " + options + " tmpfs " + dir.string() + " 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

void Unmount(const fs::path& dir) {
  const std::string cmd = "umount " + dir.string();
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// Makes the model folder refuse writes: a read-only mount as root (root writes anywhere else),
// the folder's mode otherwise. False when neither can be had.
bool MakeReadOnly(const Place& p, bool& mounted) {
  mounted = false;
  if (Root()) {
    if (!MountTinyDisk(p.models, "size=64k")) return false;
    mounted = true;
    WriteText(p.models / "box.gis", kBox);
    WriteText(p.models / "box.img", kNoViews);
    const std::string cmd = "mount -o remount,ro " + p.models.string();
    return std::system(cmd.c_str()) == 0;
  }
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", kNoViews);
  return chmod(p.models.c_str(), 0555) == 0;
}

TEST(SaveFailure, AFailedSaveAsksAgainUntilANameTakes) {
  // Each mishap, then a name somewhere that takes the model: the session is saved there and the
  // model's own files are as they were.
  struct Case {
    std::string what;
    std::function<void(const Place&)> make;  // after the model opened, before the save
    std::string first_answer;
    std::string error_line;  // on standard error
  };
  const std::string long_name(252, 'm');
  const std::vector<Case> cases = {
      {"a name too long for the file system", nullptr, long_name,
       "Runtime error 3: name too long for the file system: " + long_name + ".gis\n"},
      {"a folder in the place of the model file",
       [](const Place& p) {
         fs::remove(p.models / "box.gis");
         fs::create_directory(p.models / "box.gis");
       },
       "", "Runtime error 5: a folder has the file's name: box.gis\n"},
      {"the model's folder removed", [](const Place& p) { fs::remove_all(p.models); }, "",
       "Runtime error 3: the folder is gone: box.gis\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Place p = MakePlace(std::to_string(&c - cases.data()));
    WriteText(p.models / "box.gis", kBox);
    WriteText(p.models / "box.img", kNoViews);
    const fs::path kept = p.side / "kept";
    // The same failing answer twice (the second time empty, which tries it again), then a name
    // that takes.
    int prompts = 0;
    const RunResult r = testsupport::RunProgramAnswering(
        VEK_PROGRAM, p.models, Env(p),
        [&](const std::string& out) -> std::string {
          if (prompts == 0 && Contains(out, "Enter the base file name")) {
            ++prompts;
            return "box\n";
          }
          const std::size_t asked = Count(out, kSavePrompt);
          if (asked == 1 && prompts == 1) {
            ++prompts;
            if (c.make) c.make(p);
            return c.first_answer + "\n";
          }
          if (asked == 2 && prompts == 2) {
            ++prompts;
            return "\n";
          }
          if (asked == 3 && prompts == 3) {
            ++prompts;
            return kept.string() + "\n";
          }
          return "";
        },
        std::chrono::seconds(20));
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.err, c.error_line + c.error_line) << r.out;
    EXPECT_EQ(ReadText(p.side / "kept.gis"), kBox);
    EXPECT_TRUE(fs::exists(p.side / "kept.rwx"));
    EXPECT_EQ(ReadText(p.side / "kept.img"), kNoViews);
  }
}

TEST(SaveFailure, TheEndOfInputKeepsTheModelInRecoveryFiles) {
  // A folder that takes no file and no more answers: the recovery files go to the user's state
  // folder, the program says where (on standard error too) and ends with the DOS error number;
  // the next start in that folder offers them.
  const Place p = MakePlace();
  bool mounted = false;
  if (!MakeReadOnly(p, mounted)) GTEST_SKIP() << "cannot make a read-only folder";
  const RunResult r = RunVek(p, "box\n");
  EXPECT_EQ(r.exit_code, 5) << r.out << r.err;
  EXPECT_TRUE(Contains(r.err, "Runtime error 5: file access denied: box.gis\n")) << r.err;
  EXPECT_EQ(Count(r.out, kSavePrompt), 1u);
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(p.side / "state" / "vek")) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 2u);
  std::sort(kept.begin(), kept.end());
  EXPECT_TRUE(kept[0].filename().string().starts_with("box-")) << kept[0];
  EXPECT_TRUE(kept[0].string().ends_with(".rec.gis")) << kept[0];
  EXPECT_EQ(ReadText(kept[0]), kBox);
  const std::string base = kept[0].string().substr(0, kept[0].string().size() - 4);
  EXPECT_TRUE(Contains(r.out,
                       "No answer can come any more, and the model was not saved. The "
                       "model is kept in " +
                           base + ".gis and its export in " + base + ".rwx"))
      << r.out;

  if (mounted) {
    const std::string cmd = "mount -o remount,rw " + p.models.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  } else {
    chmod(p.models.c_str(), 0755);
  }
  const RunResult again = RunVek(p, "box\ny\n\n");
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_TRUE(Contains(again.out, "A recovery file " + base + ".gis exists")) << again.out;
  EXPECT_FALSE(fs::exists(kept[0]));  // the recovered model saved under its own name
  if (mounted) Unmount(p.models);
}

TEST(SaveFailure, AFullDiskAsksAgainAndKeepsTheOldFiles) {
  const Place p = MakePlace();
  if (!MountTinyDisk(p.models, "size=16k")) GTEST_SKIP() << "cannot mount a tmpfs (not root)";
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", kNoViews);
  // Fill the disk to its last block.
  {
    std::FILE* f = std::fopen((p.models / "filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(512, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }
  const RunResult r = RunVek(p, "box\n\n" + (p.side / "kept").string() + "\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(r.err, "Runtime error 101: disk write error: box.")) << r.err;
  EXPECT_EQ(ReadText(p.models / "box.gis"), kBox);
  EXPECT_EQ(ReadText(p.side / "kept.gis"), kBox);
  for (const auto& e : fs::directory_iterator(p.models)) {
    EXPECT_FALSE(e.path().filename().string().starts_with(".vek-")) << e.path();
  }
  Unmount(p.models);
}

TEST(SaveFailure, AnotherModelsFilesAreReplacedOnlyWhenTheUserSaysSo) {
  struct Case {
    std::string what;
    std::string answers;  // after the model's name
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"no: another name", "car\nn\nvan\n", false},
      {"anything but Y: another name", "car\nreplace\nvan\n", false},
      {"yes", "car\ny\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Place p = MakePlace(std::to_string(&c - cases.data()));
    WriteText(p.models / "box.gis", kBox);
    WriteText(p.models / "box.img", kNoViews);
    WriteText(p.models / "car.gis", kOther);
    WriteText(p.models / "car.img", "x\r\n\r\n\r\n\r\n");
    const RunResult r = RunVek(p, "box\n" + c.answers);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "The file car.gis exists already. Replace it (Y/N)?")) << r.out;
    EXPECT_EQ(ReadText(p.models / "car.gis"), c.replaced ? kBox : kOther);
    EXPECT_EQ(ReadText(p.models / "car.img"), c.replaced ? kNoViews : "x\r\n\r\n\r\n\r\n");
    if (!c.replaced) {
      EXPECT_EQ(ReadText(p.models / "van.gis"), kBox);
    }
  }
  // The model's own name is never asked about.
  const Place p = MakePlace("own");
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", kNoViews);
  const RunResult r = RunVek(p, "box\nBOX\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(Contains(r.out, "Replace it")) << r.out;
}

TEST(SaveFailure, ADeclinedRecoveryStaysUntilDeleted) {
  const Place p = MakePlace();
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", kNoViews);
  WriteText(p.models / "box.rec.gis", kOther);
  WriteText(p.models / "box.rec.rwx", "ModelBegin\r\nModelEnd\r\n");
  // N opens the model; the save under its own name keeps the recovery files.
  RunResult r = RunVek(p, "box\nn\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "Open the recovery file instead of box.gis (Y/N/D)?")) << r.out;
  EXPECT_EQ(ReadText(p.models / "box.rec.gis"), kOther);
  EXPECT_TRUE(fs::exists(p.models / "box.rec.rwx"));
  // The question comes again; D deletes them and opens the model.
  r = RunVek(p, "box\nd\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "Open the recovery file instead of box.gis (Y/N/D)?")) << r.out;
  EXPECT_FALSE(fs::exists(p.models / "box.rec.gis"));
  EXPECT_FALSE(fs::exists(p.models / "box.rec.rwx"));
  EXPECT_EQ(ReadText(p.models / "box.gis"), kBox);
}

TEST(SaveFailure, ADeviceInTheSavesPlaceIsRefusedAndLeftAsItIs) {
  if (!Root()) GTEST_SKIP() << "only root may make a device node";
  const Place p = MakePlace();
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", kNoViews);
  ASSERT_EQ(mknod((p.models / "dev.gis").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  struct stat before;
  ASSERT_EQ(lstat((p.models / "dev.gis").c_str(), &before), 0);
  // "dev" names the device: the save is refused (after the question, since it is no file of
  // this model's), and the next answer saves the model under its own name.
  const RunResult r = RunVek(p, "box\ndev\ny\nbox\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "Runtime error 5: file access denied: dev.gis\n");
  struct stat after;
  ASSERT_EQ(lstat((p.models / "dev.gis").c_str(), &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadText(p.models / "box.gis"), kBox);
}

TEST(UserFiles, AGigabyteModelFileOpensInLittleMemory) {
  // Padded (sparsely) to 1 GB, the model file still holds three points and a triangle: it opens
  // with a line saying the rest was left out, and the program's peak memory stays far below.
  const Place p = MakePlace();
  {
    const int fd = open((p.models / "box.gis").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, kBox.data(), kBox.size()), static_cast<ssize_t>(kBox.size()));
    ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
    close(fd);
  }
  WriteText(p.models / "box.img", kNoViews);
  const RunResult r = RunVek(p, "box\nsmall\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(r.out,
                       "Warning: box.gis is longer than its format holds: its first 1789 "
                       "bytes are read, the rest is left out"))
      << r.out;
  EXPECT_EQ(ReadText(p.models / "small.gis"), kBox);
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "kilobytes at the peak";
}

TEST(UserFiles, APictureNamedLikeAModelAsksBeforeItsViewImageReplacesIt) {
  const Place p = MakePlace();
  const fs::path data = fs::path(IMPORT_TEST_DATA);
  fs::copy_file(data / "picture.gif", p.models / "car.gif");
  WriteText(p.models / "car.gis", kOther);  // the model car
  // New model "truck", front picture "car": asked, "n", asked for the picture again, none.
  const RunResult r = RunVek(p, "\ntruck\ncar\nn\n\n\n\n\n\n");
  EXPECT_TRUE(Contains(r.out,
                       "The file car.gis exists already and is not a view image of "
                       "car.gif. Replace it (Y/N)?"))
      << r.out;
  EXPECT_EQ(ReadText(p.models / "car.gis"), kOther);
  EXPECT_EQ(ReadText(p.models / "truck.img"), kNoViews);
}

TEST(UserFiles, BytesFromFilesReachTheTerminalShownNotSent) {
  // A view list naming a picture with a terminal title sequence in its name.
  const Place p = MakePlace();
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", "\x1b]0;owned\x07\r\n\r\n\r\n\r\n");
  const RunResult r = RunVek(p, "box\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(Contains(r.out, "\x1b")) << r.out;
  EXPECT_FALSE(Contains(r.out, "\x07")) << r.out;
  EXPECT_TRUE(Contains(r.out, "The view image ^[]0;owned^G.gis of the above view")) << r.out;
}

TEST(UserFiles, ATypedBaseNameIsCutBetweenCharacters) {
  // "häuserchen": seven characters are "häuserc", eight bytes; never half of the ä.
  const Place p = MakePlace();
  const RunResult r = RunVek(p, "\nh\xc3\xa4userchen\n\n\n\n\n\n");
  EXPECT_TRUE(fs::exists(p.models / "h\xc3\xa4userc.gis")) << r.out << r.err;
  EXPECT_TRUE(fs::exists(p.models / "h\xc3\xa4userc.img"));
}

TEST(UserFiles, TheClosingLinesReachStandardErrorWithTheWindowConsole) {
  // Headless with the window console: the text screen is all the console there is, so the line
  // saying where the model is kept must reach standard error too.
  const Place p = MakePlace();
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", kNoViews);
  WriteText(p.side / "session.txt", "type box\\n\nwait 100000000\n");
  auto env = Env(p);
  env.emplace_back("VEK_CONSOLE", "window");
  const fs::path log = p.side / "events.log";
  const RunResult r = testsupport::RunProgramSignalled(
      VEK_PROGRAM, p.models, env, "", [&] { return Contains(ReadText(log), "mode 13"); }, SIGTERM);
  EXPECT_EQ(r.exit_code, 128 + SIGTERM) << r.err;
  EXPECT_TRUE(Contains(r.err, "vek was asked to stop. The model is kept in box.rec.gis")) << r.err;
  // The end of input at the first question says so there too.
  WriteText(p.side / "session.txt", "wait 10\n");
  const RunResult ended = testsupport::RunProgram(VEK_PROGRAM, p.models, env, "");
  EXPECT_TRUE(Contains(ended.err, "End of input: vek stops.")) << ended.err;
}

TEST(UserFiles, TemporariesOfAKilledProgramAreRemovedAtTheNextStart) {
  const Place p = MakePlace();
  WriteText(p.models / "box.gis", kBox);
  WriteText(p.models / "box.img", kNoViews);
  // No process has the number 2^22 + 1 (above the kernel's largest, 2^22).
  WriteText(p.models / ".vek-4194305-0", "half a model");
  const RunResult r = RunVek(p, "box\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(p.models / ".vek-4194305-0"));
}

TEST(UserFiles, NoWriteFollowsALink) {
  // A new model with a picture, then the quit's save: every file written has a link in its
  // place, pointing out of the folder. Each link is replaced by the file; no target is written.
  const Place p = MakePlace();
  const fs::path outside = p.side / "outside";
  fs::create_directories(outside);
  fs::copy_file(fs::path(IMPORT_TEST_DATA) / "picture.gif", p.models / "pic.gif");
  const std::vector<std::string> names = {"Temp.TMP", "truck.gis", "truck.img", "pic.gis",
                                          "truck.rwx"};
  for (const std::string& name : names) {
    WriteText(outside / name, "target of " + name);
    fs::create_symlink(outside / name, p.models / name);
  }
  WriteText(p.side / "picgrab.txt", testsupport::kPicgrabSquare);
  // truck.gis and pic.gis exist (as links): both questions are answered Y.
  const RunResult r = RunVek(p, "\ntruck\ny\npic\ny\n\n\n\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadText(outside / name), "target of " + name);
    // picgrab in-process is handed the names without "Temp.TMP": that link may stay a link.
    if (name != "Temp.TMP") {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p.models / name)));
    }
  }
  EXPECT_EQ(fs::file_size(p.models / "pic.gis"), 11282u);
  EXPECT_EQ(ReadText(p.models / "truck.img"), "\r\npic\r\n\r\n\r\n");
}

}  // namespace
