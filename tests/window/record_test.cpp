// A session recorded in the window (VEK_RECORD) while xdotool plays the hand, replayed headless
// from the recording: the replay must write the same model file, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sdl_geometry.h"
#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/window/x_close.h"
#include "tests/window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ReadBytes;
using testsupport::WriteText;
using window_test::Child;
using window_test::RunTool;

// Three points and one triangle, no pictures.
void WriteBox(const fs::path& dir) {
  const auto model =
      testsupport::ModelBytes({{0, 0, 0}, {99, 99, 99}, {10, 20, 30}}, {{1, 2, 3, 40}});
  WriteText(dir / "box.gis", std::string(model.begin(), model.end()));
  WriteText(dir / "box.img", "\r\n\r\n\r\n\r\n");
}

// The hand on the X display: pointer to the middle of a frame pixel, presses held a while.
class Hand {
 public:
  explicit Hand(const window_test::Geometry& g) : g_(g), picture_(platform::Letterbox(g.w, g.h)) {}

  void MoveTo(int fx, int fy) {
    const int wx = picture_.x + (2 * fx + 1) * picture_.w / 640;
    const int wy = picture_.y + (2 * fy + 1) * picture_.h / 400;
    Tool({"xdotool", "mousemove", std::to_string(g_.x + wx), std::to_string(g_.y + wy)});
    std::this_thread::sleep_for(100ms);
  }
  // X button 1 is the left one, 3 the right one.
  void Press(int fx, int fy, const char* button) {
    MoveTo(fx, fy);
    Tool({"xdotool", "mousedown", button});
    std::this_thread::sleep_for(200ms);
    Tool({"xdotool", "mouseup", button});
    std::this_thread::sleep_for(150ms);
  }
  void Key(const char* key) {
    Tool({"xdotool", "windowfocus", "--sync", std::to_string(g_.window)});
    Tool({"xdotool", "key", key});
    std::this_thread::sleep_for(150ms);
  }

 private:
  static void Tool(const std::vector<std::string>& argv) {
    EXPECT_EQ(RunTool(argv).exit_code, 0) << argv[0] << " " << argv[1];
  }
  window_test::Geometry g_;
  platform::WindowRect picture_;
};

TEST(VekRecord, RecordedSessionReplaysHeadlessToTheSameModelFile) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
  const fs::path root = fs::path(::testing::TempDir()) / "vek-record-test";
  fs::remove_all(root);
  const fs::path live = root / "live", replay = root / "replay";
  fs::create_directories(live);
  fs::create_directories(replay);
  WriteBox(live);
  WriteBox(replay);
  const fs::path recording = root / "session.txt";

  const fs::path old_dir = fs::current_path();
  fs::current_path(live);
  setenv("VEK_SCALE", "2", 1);
  setenv("VEK_RECORD", recording.c_str(), 1);
  Child vek;
  std::string reason;
  const bool started =
      vek.Start({VEK_PROGRAM}, {"VEK_VIDEO", "VEK_SCRIPT", "VEK_LOG", "VEK_AUDIO"}, reason);
  unsetenv("VEK_RECORD");
  unsetenv("VEK_SCALE");
  fs::current_path(old_dir);
  ASSERT_TRUE(started) << reason;
  ASSERT_TRUE(vek.Send("box"));
  const auto window = window_test::FindVisibleWindow(vek.pid(), 10s);
  ASSERT_TRUE(window.has_value()) << "no window: " << vek.Errors();
  std::this_thread::sleep_for(300ms);

  // The point tool (page 1, first tool), then a left press in the front pane and a right press
  // in the above pane make a point; "o" makes the cursor red; F12 takes a screenshot; closing the
  // window saves.
  Hand hand(*window);
  hand.MoveTo(150, 50);
  hand.Press(225, 15, "1");
  hand.Press(225, 50, "1");
  hand.Press(150, 120, "1");
  hand.Press(160, 30, "3");
  hand.Key("o");
  hand.MoveTo(60, 60);
  hand.Key("F12");  // a screenshot, vek0001.png
  ASSERT_TRUE(window_test::AskToClose(window->window));
  ASSERT_TRUE(vek.Send(""));  // the save dialog: keep the model's name
  ASSERT_EQ(vek.Finish(20s), 0) << vek.Errors();

  const auto saved = ReadBytes(live / "box.gis");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved[0], 4) << "the hand made one point";
  const std::string script = testsupport::ReadText(recording);
  for (const char* line :
       {"\ndown left\n", "\nup right\n", "\ntype o\n", "\nshot vek0001.png\n", "\nclose\n"}) {
    EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
  }

  const testsupport::RunResult r = testsupport::RunProgram(
      VEK_PROGRAM, replay, {{"VEK_VIDEO", "headless"}, {"VEK_SCRIPT", recording.string()}},
      "box\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadBytes(replay / "box.gis"), saved);
  EXPECT_EQ(ReadBytes(replay / "box.rwx"), ReadBytes(live / "box.rwx"));
  // The screen the hand saw at the screenshot, pixel and palette.
  const auto shot = ReadBytes(live / "vek0001.png");
  EXPECT_FALSE(shot.empty());
  EXPECT_EQ(ReadBytes(replay / "vek0001.png"), shot);
}

}  // namespace
