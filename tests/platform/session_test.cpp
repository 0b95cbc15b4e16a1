// End-to-end runs of a program of the machine, headless and scripted: its shot, its log, the
// child program it starts, and the ways a run ends.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/platform.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::Png;
using testsupport::ReadPng;
using testsupport::ReadText;
using testsupport::RunProgram;
using testsupport::WriteText;

// The environment for one run of the probe, with script and log both inside the test's own folder
// so that runs share nothing. VEK_VIDEO has to stay the first entry: the window test replaces it
// by position.
std::vector<std::pair<std::string, std::string>> Headless(const fs::path& dir) {
  return {{"VEK_VIDEO", "headless"},
          {"PROBE_SCRIPT", (dir / "session.txt").string()},
          {"VEK_LOG", (dir / "events.log").string()}};
}

TEST(Session, ShotAndLogOfAScriptedRun) {
  const fs::path dir = FreshFolder();
  // The q is what lets the probe leave by itself with exit code 0; a script that merely runs out
  // ends the run with code 3, as the next test shows.
  WriteText(dir / "session.txt", "wait 20\nshot shot.png\ntype q\n");
  const auto r = RunProgram(PROBE_PROGRAM, dir, Headless(dir));
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadText(dir / "events.log"), "mode 13h\nbeep 550 100\nmode text\nexit 0\n");

  Png png;
  ASSERT_TRUE(ReadPng(dir / "shot.png", png));
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  // Fatal on a mismatch, because the palette is indexed up to entry 255 below.
  ASSERT_EQ(png.palette.size(), 256u);
  // The frame the probe drew: index x/40 + 8·(y/50).
  for (int y = 0; y < 200; y += 7) {
    // Steps of 3 and 7 sample the frame at shifting offsets within its cells of 40 by 50 pixels.
    // At x 123, y 105 the index is 3 + 8 · 2 = 19.
    for (int x = 0; x < 320; x += 3) {
      ASSERT_EQ(png.pixels[static_cast<std::size_t>(y * 320 + x)], x / 40 + 8 * (y / 50))
          << x << "," << y;
    }
  }
  // 6-bit c becomes (c << 2) | (c >> 4): 63 → 255, 32 → 130, 42 → 170; entry 40 is the BIOS red.
  struct Entry {
    int index, r, g, b;
  };
  // The drawn indices end at 7 + 8 · 3 = 31, so entries 40 and 255 show that the shot also keeps
  // colours no pixel uses.
  for (const Entry& e : {Entry{1, 255, 0, 0}, Entry{2, 0, 130, 255}, Entry{7, 170, 170, 170},
                         Entry{40, 255, 0, 0}, Entry{255, 0, 0, 0}}) {
    const png_color& c = png.palette[static_cast<std::size_t>(e.index)];
    EXPECT_EQ(c.red, e.r) << e.index;
    EXPECT_EQ(c.green, e.g) << e.index;
    EXPECT_EQ(c.blue, e.b) << e.index;
  }
}

TEST(Session, ScriptUsedUpInGraphicsModeEndsTheRun) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "session.txt", "# nothing but a wait\nwait 30\n");
  const auto r = RunProgram(PROBE_PROGRAM, dir, Headless(dir));
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.err, "script ended\n");
  // No "mode text" comes before the exit: the run stops while still in graphics mode.
  EXPECT_EQ(ReadText(dir / "events.log"), "mode 13h\nexit 3\n");
}

TEST(Session, MalformedScriptLineStopsTheProgramBeforeItStarts) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "session.txt", "wait 30\nclick middle\n");
  const auto r = RunProgram(PROBE_PROGRAM, dir, Headless(dir));
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("session.txt line 2: "), std::string::npos) << r.err;
  // Either no log or an empty one will do; the file is read only if it exists.
  EXPECT_FALSE(fs::exists(dir / "events.log") && !ReadText(dir / "events.log").empty());
}

// The r starts the child and the q then ends the probe. The child's exit code 7 is printed by the
// probe and does not become its own, which stays 0.
TEST(Session, ChildProgramIsFoundWithoutCaseAndSharesTheLog) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "session.txt", "type rq\n");
  const auto r = RunProgram(PROBE_PROGRAM, dir, Headless(dir));
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "child said 7\n");
  EXPECT_EQ(ReadText(dir / "child.txt"), "from-probe\n");
  // The child's beep and exit stand between the probe's lines, so neither program may truncate the
  // log when it opens it.
  EXPECT_EQ(ReadText(dir / "events.log"),
            "mode 13h\nmode text\nrun /C ChildProbe.exe from-probe\nbeep 100 5\nexit 7\n"
            "mode 13h\nbeep 550 100\nmode text\nexit 0\n");
}

TEST(Session, WindowWithoutADisplaySaysSo) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "session.txt", "type q\n");
  auto env = Headless(dir);
  env[0] = {"VEK_VIDEO", "window"};
  env.emplace_back("DISPLAY", "");
  env.emplace_back("WAYLAND_DISPLAY", "");
  const auto r = RunProgram(PROBE_PROGRAM, dir, env);
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.err.find("VEK_VIDEO=headless"), std::string::npos) << r.err;
}

TEST(Session, AServiceUsedBeforeTheMachineStartsIsAFault) {
  // Nothing boots the machine on first use: a caller that forgot to start it is told so.
  platform::Shutdown();
  // A death test runs its statement in a child process, so this process lives on to try the second
  // call.
  EXPECT_DEATH(platform::ConsoleWriteLine("x"), "used before platform::Init or platform::Start");
  EXPECT_DEATH(platform::DacRead(0), "used before platform::Init or platform::Start");
}

TEST(Session, UnknownConsoleIsRefused) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "session.txt", "type q\n");
  auto env = Headless(dir);
  // The rest of the setup is that of a good headless run, leaving this value as the sole cause of
  // the refusal.
  env.emplace_back("VEK_CONSOLE", "screen");
  const auto r = RunProgram(PROBE_PROGRAM, dir, env);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "VEK_CONSOLE must be window or terminal, not screen\n");
}

}  // namespace
