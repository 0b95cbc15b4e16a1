// The real modeller's main loop, headless and scripted: pages and tools on the panel, the
// cursor colour keys, the save tool's round trip through text mode, and every way out keeping
// the model.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadBytes;
using testsupport::ReadText;
using testsupport::RunResult;
using testsupport::WriteText;
using Bytes = std::vector<std::uint8_t>;

const std::string kSavePrompt =
    "Enter the output base file name, i.e. without the 's.VEK' extension: ";
const Bytes kBox = testsupport::kBoxModel;

// A folder with the model "box" and the given session script; runs vek on it.
RunResult RunBox(const fs::path& dir, const std::string& script, const std::string& answers) {
  testsupport::WriteModel(dir / "box.gis", kBox);
  return testsupport::RunVekIn(dir, {.script = script, .input = "box\n" + answers});
}

using testsupport::Count;
using testsupport::Move;
using testsupport::Page;
using testsupport::Shot;
using testsupport::Tool;
using testsupport::Wait;

TEST(VekMainLoop, QuitKeySavesUnderTheBaseNameOrTheGivenName) {
  struct Case {
    std::string answers;
    std::string saved_as;
  };
  for (const Case& c : {Case{"\n", "box"}, Case{"copy1\n", "copy1"}, Case{"", "box"}}) {
    const fs::path dir = FreshFolder();
    const RunResult r = RunBox(dir, testsupport::QuitKey(), c.answers);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Count(r.out, kSavePrompt), 1u);
    EXPECT_EQ(ReadBytes(dir / (c.saved_as + ".gis")), kBox);
    EXPECT_TRUE(fs::exists(dir / (c.saved_as + ".rwx")));
    EXPECT_EQ(ReadText(dir / "events.log"), "mode 13h\nmode text\nmode text\nexit 0\n");
  }
}

TEST(VekMainLoop, QuitToolOnPageThree) {
  const fs::path dir = FreshFolder();
  const RunResult r = RunBox(dir, Page(3) + Tool(6), "q1\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir / "q1.gis"), kBox);
}

TEST(VekMainLoop, SaveToolComesBackToTheSameScreenAndPalette) {
  const fs::path dir = FreshFolder();
  const RunResult r = RunBox(
      dir,
      Page(3) + Wait(20) + Shot("before.png") + Tool(5) + Wait(20) + Shot("after.png") + "type 2\n",
      "s1\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Count(r.out, kSavePrompt), 2u);  // the save tool, then the quit path
  EXPECT_EQ(ReadBytes(dir / "s1.gis"), kBox);
  EXPECT_EQ(ReadText(dir / "events.log"),
            "mode 13h\nmode text\nmode text\nmode 13h\nmode text\nmode text\nexit 0\n");
  testsupport::Png before;
  testsupport::Png after;
  ASSERT_TRUE(testsupport::ReadPng(dir / "before.png", before));
  ASSERT_TRUE(testsupport::ReadPng(dir / "after.png", after));
  // The panel shows page 3 with tool 5 lit after the save and tool 0 before; everything else is
  // as it was, and so is the palette.
  int differing_outside_panel = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 320 + x);
      const bool in_panel = x >= 210 && x <= 309 && y <= 99;
      if (!in_panel && before.pixels[i] != after.pixels[i]) ++differing_outside_panel;
    }
  }
  EXPECT_EQ(differing_outside_panel, 0);
  testsupport::ExpectSamePalette(before, after);
}

TEST(VekMainLoop, ColourKeyPaintsTheCursorFromTheNextMove) {
  const fs::path dir = FreshFolder();
  const RunResult r = RunBox(dir,
                             Move(60, 60) + Wait(100) + testsupport::Type("o") + Move(61, 60) +
                                 Wait(100) + Shot("red.png"),
                             "");
  EXPECT_EQ(r.exit_code, 3) << r.err;  // the script ran out in the graphics mode
  testsupport::Png png;
  ASSERT_TRUE(testsupport::ReadPng(dir / "red.png", png));
  EXPECT_EQ(png.pixels[60 * 320 + 61], 253);  // ColourRed without pictures
  EXPECT_EQ(png.pixels[60 * 320 + 60], 0);    // the old cursor pixel put back
}

TEST(VekMainLoop, DemoIgnoresThePageThreeButtonAndQuitsWithoutTheSaveDialog) {
  const fs::path dir = FreshFolder();
  const RunResult r = testsupport::RunVekIn(
      dir,
      {.script = Wait(20) + Page(3) + Wait(20) + Shot("demo.png") + "type 2\n", .input = "DEMO\n"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find(kSavePrompt), std::string::npos);
  EXPECT_EQ(ReadText(dir / "events.log"), "mode 13h\nmode text\nexit 0\n");
  EXPECT_FALSE(fs::exists(dir / "vek.gis"));
  // The page-3 button stayed unlit: its icon is drawn as on the first screen, not as a negative.
  testsupport::Png png;
  ASSERT_TRUE(testsupport::ReadPng(dir / "demo.png", png));
  const std::string icons = ReadText(fs::path(VEK_PROGRAM).parent_path() / "iconfile.dat");
  ASSERT_GE(icons.size(), 384u);
  const int byte = static_cast<unsigned char>(icons[256]);  // icon 3, column 0, rows 0–7
  EXPECT_EQ(png.pixels[1 * 320 + 277], (byte & 128) ? 255 : 254);
}

TEST(VekMainLoop, NewModelToolGoesBackToTheFirstPromptWithoutTheBanner) {
  const fs::path dir = FreshFolder();
  const RunResult r = RunBox(dir, Page(3) + Tool(4) + Wait(20) + "type 2\n", "box\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Count(r.out, "VEKv2"), 1u);
  EXPECT_EQ(Count(r.out, "Enter the base file name"), 2u);
  EXPECT_EQ(ReadText(dir / "events.log"),
            "mode 13h\nmode text\nmode 13h\nmode text\nmode text\nexit 0\n");
}

}  // namespace

namespace {

// Straight from the panel into the front pane, with nothing entered on the way (the start-up
// values name the front pane as the previous one): the left press takes the front pane's x and
// y, the right press in the above pane its z, and the point is complete.
TEST(VekMainLoop, TheFirstPointAfterAJumpFromThePanelTakesThePanesOfItsPresses) {
  const fs::path dir = FreshFolder();
  const std::string script = testsupport::PageTool(1, 1) +
                             testsupport::Left(130, 180, {.rest = 60}) +
                             testsupport::Right(130, 80, {.rest = 60}) + "type 2\n";
  const RunResult r = RunBox(dir, script, "\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  Bytes expected = kBox;
  expected[0] = 4;
  expected.insert(expected.begin() + 10, {20, 19, 19});
  EXPECT_EQ(ReadBytes(dir / "box.gis"), expected);
}

}  // namespace
