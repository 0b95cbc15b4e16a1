// A model always opens again: saved under a new name, with its view list or a view image
// missing, with a triangle that names a missing point; a mistyped picture is asked for again;
// a signal keeps the edits in recovery files and the next start offers them.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadText;
using testsupport::RunResult;
using testsupport::WriteText;

const std::string kBox = testsupport::kBoxModelText;
const std::string kSavePrompt =
    "Enter the output base file name, i.e. without the 's.VEK' extension: ";

RunResult RunVek(const fs::path& dir, const std::string& script, const std::string& input) {
  WriteText(dir / "picgrab.txt", "");
  return testsupport::RunVekIn(dir, {.script = script, .input = input, .picgrab = true});
}

using testsupport::QuitKey;

bool Contains(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

using testsupport::Count;

TEST(OpenAgain, AModelSavedUnderANewNameOpensWithItsPictures) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "box.gis", kBox);
  WriteText(dir / "box.img", "\r\npic\r\n\r\n\r\n");
  WriteText(dir / "pic.gis", testsupport::GreyViewImage(7));
  RunResult r = RunVek(dir, QuitKey(), "box\nhouse2\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadText(dir / "house2.gis"), kBox);
  EXPECT_EQ(ReadText(dir / "house2.img"), "\r\npic\r\n\r\n\r\n");
  EXPECT_EQ(ReadText(dir / "box.img"), "\r\npic\r\n\r\n\r\n");  // nothing else replaced
  r = RunVek(dir, "wait 10\nshot again.png\ntype 2\n", "house2\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(Contains(r.out, "cannot be read")) << r.out;
}

TEST(OpenAgain, AMissingViewListOrViewImageLeavesBlankPanes) {
  struct Case {
    std::string name;
    std::string view_list;  // empty: no view list file
    std::string line;
  };
  const std::vector<Case> cases = {
      {"no view list", "",
       "The view list box.img cannot be read (file not found): the panes stay blank.\n"},
      {"no view image", "gone\r\n\r\n\r\n\r\n",
       "The view image gone.gis of the above view cannot be read (file not found): that pane "
       "stays blank.\n"},
  };
  for (const Case& c : cases) {
    const fs::path dir = FreshFolder() / c.name;
    fs::create_directories(dir);
    WriteText(dir / "box.gis", kBox);
    if (!c.view_list.empty()) WriteText(dir / "box.img", c.view_list);
    const RunResult r = RunVek(dir, QuitKey(), "box\n\n");
    EXPECT_EQ(r.exit_code, 0) << c.name << r.err;
    EXPECT_EQ(Count(r.out, c.line), 1u) << c.name << r.out;
    EXPECT_EQ(ReadText(dir / "box.gis"), kBox) << c.name;  // opened, worked on, saved
  }
}

TEST(OpenAgain, ATriangleNamingAMissingPointIsLeftOut) {
  const fs::path dir = FreshFolder();
  // Two points; triangle 1 names point 3, triangle 2 is whole.
  WriteText(dir / "box.gis", std::string("\x02\x01\x02\x03\x04\x05\x06\x02\x01\x02\x03\x28"
                                         "\x01\x02\x02\x29",
                                         16));
  WriteText(dir / "box.img", "\r\n\r\n\r\n\r\n");
  const RunResult r = RunVek(dir, QuitKey(), "box\n\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(
      r.out, "Triangle 1 names point 3, but the model has only 2 points: it is left out.\n"))
      << r.out;
  EXPECT_EQ(ReadText(dir / "box.gis"),
            std::string("\x02\x01\x02\x03\x04\x05\x06\x01\x01\x02\x02\x29", 12));
}

TEST(OpenAgain, AMistypedPictureIsAskedForAgain) {
  const fs::path dir = FreshFolder();
  // Front: "nosuch" (no such GIF, PNG or JPEG), then none; left: a file that is no GIF, which
  // picgrab refuses; right and above: none.
  WriteText(dir / "bad.gif", "not a picture at all");
  const RunResult r = RunVek(dir, QuitKey(), "\nnewm\nnosuch\n\nbad\n\n\n\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Count(r.out,
                  "There is no picture nosuch.gif (nor .png, .jpg, .jpeg) here. Please give "
                  "another name, or press enter for none.\n"),
            1u)
      << r.out;
  EXPECT_EQ(Count(r.out, "If there is a graphic for the front view of the object"), 2u);
  EXPECT_TRUE(Contains(r.out, "No view image was made of bad.gif: the left view stays blank.\n"))
      << r.out;
  // The view list names no picture nobody made, and picgrab ran only for the picture there is.
  EXPECT_EQ(ReadText(dir / "newm.img"), "\r\n\r\n\r\n\r\n");
  EXPECT_EQ(Count(ReadText(dir / "events.log"), "run "), 1u) << ReadText(dir / "events.log");
}

// One point entered (a left press in the front pane, a right press in the above pane), then the
// session waits: each of the three signals keeps the point in the recovery file and leaves the
// model file as it was; the next start offers the recovery file, and saving the model retires
// it.
TEST(OpenAgain, ASignalKeepsTheEditsInTheRecoveryFile) {
  const std::string script = testsupport::kScriptStart + testsupport::PageTool(1, 1) +
                             testsupport::Left(150, 150, {.rest = 60, .hold = 150}) +
                             testsupport::Right(160, 30, {.rest = 60, .hold = 200}) +
                             testsupport::Wait(100000000);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const fs::path dir = FreshFolder() / std::to_string(signal_number);
    fs::create_directories(dir);
    testsupport::WriteModel(dir / "box.gis", testsupport::kBoxModel);
    WriteText(dir / "session.txt", script);
    const fs::path log = dir / "events.log";
    const RunResult r = testsupport::RunProgramSignalled(
        VEK_PROGRAM, dir, testsupport::VekEnvironment(dir, true, true), "box\n",
        [&] { return Count(ReadText(log), "beep 550 250") >= 3; }, signal_number);
    EXPECT_EQ(r.exit_code, 128 + signal_number) << r.err;
    EXPECT_EQ(ReadText(dir / "box.gis"), kBox);  // untouched
    // Front (150, 150) gives x 40, y 49; above (160, 30) x 50, z 69: the point (45, 49, 69).
    const std::string recovered = ReadText(dir / "box.rec.gis");
    ASSERT_EQ(recovered.size(), 18u) << r.out;
    EXPECT_EQ(recovered,
              "\x04" + kBox.substr(1, 9) + std::string("\x2d\x31\x45", 3) + kBox.substr(10));
    EXPECT_TRUE(fs::exists(dir / "box.rec.rwx"));
    EXPECT_TRUE(Contains(r.out, "The model is kept in box.rec.gis and its export in box.rec.rwx"))
        << r.out;
    if (signal_number != SIGTERM) continue;

    // The next start asks; "y" opens the recovery file, and the save retires it.
    const RunResult again = RunVek(dir, QuitKey(), "box\ny\n\n");
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_TRUE(Contains(again.out, "A recovery file box.rec.gis exists")) << again.out;
    EXPECT_TRUE(Contains(again.out, "Open the recovery file instead of box.gis (Y/N/D)?"));
    EXPECT_EQ(ReadText(dir / "box.gis"), recovered);
    EXPECT_FALSE(fs::exists(dir / "box.rec.gis"));
    EXPECT_FALSE(fs::exists(dir / "box.rec.rwx"));
  }
}

// Names differing only in case name the same file: a save as "BOX" of the recovered model box
// is the model itself, so it retires box's recovery files too.
TEST(OpenAgain, ASaveUnderTheNameInOtherCapitalsRetiresTheRecoveryFiles) {
  const fs::path dir = FreshFolder() / "capitals";
  fs::create_directories(dir);
  testsupport::WriteModel(dir / "box.gis", testsupport::kBoxModel);
  WriteText(dir / "box.rec.gis", kBox);
  WriteText(dir / "box.rec.rwx", "ModelBegin\r\nModelEnd\r\n");
  // "y" opens the recovery; the quit's save is given the name in capitals.
  const RunResult r = RunVek(dir, QuitKey(), "box\ny\nBOX\n");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.out;
  EXPECT_TRUE(Contains(r.out, "Open the recovery file instead of box.gis (Y/N/D)?")) << r.out;
  EXPECT_FALSE(fs::exists(dir / "box.rec.gis"));
  EXPECT_FALSE(fs::exists(dir / "box.rec.rwx"));
}

}  // namespace
