// A session recorded in the window (VEK_RECORD) while xdotool plays the hand, replayed headless
// from the recording: the replay must write the same model file, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sdl/sdl_geometry.h"
#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/support/vek_session.h"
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
  const auto& model = testsupport::kBoxModel;
  testsupport::WriteModel(dir / "box.gis", model);
}

// The folder the session is recorded in and the one it is replayed in, each with the model
// "box", and the recording beside them.
struct Folders {
  fs::path root, live, replay, recording;
};
Folders BoxFolders() {
  const fs::path root = testsupport::FreshFolder();
  const Folders f{root, root / "live", root / "replay", root / "session.txt"};
  for (const fs::path& dir : {f.live, f.replay}) {
    fs::create_directories(dir);
    WriteBox(dir);
  }
  return f;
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
  void Type(const char* text) {
    Tool({"xdotool", "windowfocus", "--sync", std::to_string(g_.window)});
    Tool({"xdotool", "type", "--delay", "60", text});
    std::this_thread::sleep_for(150ms);
  }

 private:
  static void Tool(const std::vector<std::string>& argv) {
    EXPECT_EQ(RunTool(argv).exit_code, 0) << argv[0] << " " << argv[1];
  }
  window_test::Geometry g_;
  platform::WindowRect picture_;
};

// The same picture in both shots, but for the text screen's blinking cursor: the window blinks
// it in real time, a headless replay in virtual time, so its underline may be lit in one shot and
// dark in the other. Whatever differs must lie within one character cell.
void ExpectSameScreen(const fs::path& live, const fs::path& replayed) {
  testsupport::Png a, b;
  ASSERT_TRUE(testsupport::ReadPng(live, a)) << live;
  ASSERT_TRUE(testsupport::ReadPng(replayed, b)) << replayed;
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  testsupport::ExpectSamePalette(a, b);
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  int left = a.width, right = -1, top = a.height, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const auto i = static_cast<std::size_t>(y * a.width + x);
      if (a.pixels[i] == b.pixels[i]) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return;
  EXPECT_TRUE(a.width == 640 && right - left < 9 && bottom - top < 16)
      << live.filename() << " differs in (" << left << ", " << top << ")-(" << right << ", "
      << bottom << ")";
}

// Starts vek in the folder, recording into the file, with the console given.
void StartRecording(Child& vek, const fs::path& dir, const fs::path& recording,
                    const char* console) {
  const fs::path old_dir = fs::current_path();
  fs::current_path(dir);
  setenv("VEK_SCALE", "2", 1);
  setenv("VEK_RECORD", recording.c_str(), 1);
  setenv("VEK_CONSOLE", console, 1);
  std::string reason;
  const bool started = vek.Start(
      {VEK_PROGRAM}, {"VEK_VIDEO", "VEK_SCRIPT", "PICGRAB_SCRIPT", "VEK_LOG", "VEK_AUDIO"}, reason);
  unsetenv("VEK_CONSOLE");
  unsetenv("VEK_RECORD");
  unsetenv("VEK_SCALE");
  fs::current_path(old_dir);
  ASSERT_TRUE(started) << reason;
}

// Records a session of the model "box" with the dialogue in the window (typed there) or in the
// terminal (answers on standard input), then replays the recording headless with the same
// console in a copy of the folder as it was.
void RecordAndReplay(bool window_console) {
  const Folders folders = BoxFolders();
  const fs::path &root = folders.root, &live = folders.live, &replay = folders.replay;
  const fs::path& recording = folders.recording;
  const char* console = window_console ? "window" : "terminal";

  Child vek;
  ASSERT_NO_FATAL_FAILURE(StartRecording(vek, live, recording, console));
  if (!window_console) {
    ASSERT_TRUE(vek.Send("box"));
  }
  const auto window = window_test::FindVisibleWindow(vek.pid(), 10s);
  ASSERT_TRUE(window.has_value()) << "no window: " << vek.Errors();
  std::this_thread::sleep_for(300ms);
  Hand hand(*window);
  std::vector<std::string> shots;
  if (window_console) {
    // The first question on the text screen, answered; a screenshot of the text screen first.
    hand.Type("box");
    hand.Key("F12");
    shots.push_back("vek0001.png");
    hand.Key("Return");
    std::this_thread::sleep_for(300ms);
  }

  // The point tool (page 1, first tool), then a left press in the front pane and a right press
  // in the above pane make a point; "o" makes the cursor red; F12 takes a screenshot; closing the
  // window saves.
  hand.MoveTo(150, 50);
  hand.Press(225, 15, "1");
  hand.Press(225, 50, "1");
  hand.Press(150, 120, "1");
  hand.Press(160, 30, "3");
  hand.Key("o");
  hand.MoveTo(60, 60);
  hand.Key("F12");
  shots.push_back(window_console ? "vek0002.png" : "vek0001.png");
  ASSERT_TRUE(window_test::AskToClose(window->window));
  // The save dialog keeps the model's name: in the window the close itself ends its input, in
  // the terminal an empty line answers.
  if (!window_console) {
    ASSERT_TRUE(vek.Send(""));
  }
  ASSERT_EQ(vek.Finish(20s), 0) << vek.Errors();

  const auto saved = ReadBytes(live / "box.gis");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved[0], 4) << "the hand made one point";
  const std::string script = testsupport::ReadText(recording);
  std::vector<std::string> lines{"\ndown left\n", "\nup right\n", "\ntype o\n", "\nclose\n"};
  for (const std::string& name : shots) lines.push_back("\nshot " + name + "\n");
  if (window_console) {
    lines.push_back("\ntype \\n\n");  // Enter
  } else {
    lines.push_back("\n# typed in the terminal: box\n");
  }
  for (const std::string& line : lines) {
    EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
  }

  const testsupport::RunResult r = testsupport::RunProgram(
      VEK_PROGRAM, replay,
      {{"VEK_VIDEO", "headless"}, {"VEK_CONSOLE", console}, {"VEK_SCRIPT", recording.string()}},
      window_console ? "" : "box\n\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadBytes(replay / "box.gis"), saved);
  EXPECT_EQ(ReadBytes(replay / "box.rwx"), ReadBytes(live / "box.rwx"));
  // The screens the hand saw at the screenshots, pixel and palette.
  for (const std::string& name : shots) ExpectSameScreen(live / name, replay / name);
  if (!::testing::Test::HasFailure()) fs::remove_all(root);
}

class VekRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
  }
};

TEST_F(VekRecord, SessionWithTheDialogueInTheTerminalReplaysToTheSameFiles) {
  RecordAndReplay(false);
}

TEST_F(VekRecord, SessionWithTheDialogueInTheWindowReplaysToTheSameFilesAndScreens) {
  RecordAndReplay(true);
}

// A new model with a picture for the front view, cut by picgrab in the same window: its keys go
// into the same recording, and the replay writes the same view image and model.
TEST_F(VekRecord, NewModelWithAPictureCutByPicgrabReplaysToTheSameFiles) {
  const fs::path root = testsupport::FreshFolder();
  const fs::path live = root / "live", replay = root / "replay";
  // The icon sheet the build wrote serves as the picture: a GIF87a of 192 x 96.
  const fs::path picture = fs::path(VEK_PROGRAM).parent_path() / "icons3.gif";
  for (const fs::path& dir : {live, replay}) {
    fs::create_directories(dir);
    fs::copy_file(picture, dir / "pic.gif");
  }
  const fs::path recording = root / "session.txt";
  Child vek;
  ASSERT_NO_FATAL_FAILURE(StartRecording(vek, live, recording, "window"));
  const auto window = window_test::FindVisibleWindow(vek.pid(), 10s);
  ASSERT_TRUE(window.has_value()) << "no window: " << vek.Errors();
  std::this_thread::sleep_for(300ms);
  Hand hand(*window);
  hand.Key("Return");  // a new model
  hand.Type("car");
  hand.Key("Return");
  hand.Type("pic");  // the front view's picture
  hand.Key("Return");
  std::this_thread::sleep_for(500ms);  // picgrab shows the picture
  for (const char* key : {"6", "6", "2", "5"}) hand.Key(key);
  std::this_thread::sleep_for(300ms);
  for (int view = 0; view < 3; ++view) hand.Key("Return");  // no picture for the others
  std::this_thread::sleep_for(500ms);
  hand.MoveTo(150, 50);
  hand.Key("F12");
  ASSERT_TRUE(window_test::AskToClose(window->window));
  ASSERT_EQ(vek.Finish(20s), 0) << vek.Errors();

  for (const char* name : {"car.gis", "car.img", "pic.gis"}) {
    EXPECT_TRUE(fs::exists(live / name)) << name;
  }
  const testsupport::RunResult r = testsupport::RunProgram(
      VEK_PROGRAM, replay,
      {{"VEK_VIDEO", "headless"}, {"VEK_CONSOLE", "window"}, {"VEK_SCRIPT", recording.string()}},
      "");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  for (const char* name : {"car.gis", "car.img", "car.rwx", "pic.gis"}) {
    EXPECT_EQ(ReadBytes(replay / name), ReadBytes(live / name)) << name;
  }
  ExpectSameScreen(live / "vek0001.png", replay / "vek0001.png");
  if (!HasFailure()) fs::remove_all(root);
}

// The recorded length of a session: the "until" of its last wait, in seconds.
double RecordedSeconds(const std::string& script) {
  const std::size_t at = script.rfind(" until ");
  if (at == std::string::npos) return 0;
  return std::stod(script.substr(at + 7));
}

// A session recorded in the window replayed in the window: at the pace the hand played it (a
// person's session polls many times a millisecond, so counting one poll a millisecond would
// take far longer), to the same model.
TEST_F(VekRecord, SessionRecordedInTheWindowReplaysThereAtItsOwnPace) {
  const Folders folders = BoxFolders();
  const fs::path &root = folders.root, &live = folders.live, &replay = folders.replay;
  const fs::path& recording = folders.recording;
  Child vek;
  ASSERT_NO_FATAL_FAILURE(StartRecording(vek, live, recording, "window"));
  const auto window = window_test::FindVisibleWindow(vek.pid(), 10s);
  ASSERT_TRUE(window.has_value()) << "no window: " << vek.Errors();
  std::this_thread::sleep_for(300ms);
  Hand hand(*window);
  hand.Type("box");
  hand.Key("Return");
  std::this_thread::sleep_for(500ms);
  // A point, a pause, a second point, a pause; closing the window saves.
  hand.Press(225, 15, "1");
  hand.Press(225, 50, "1");
  hand.Press(150, 120, "1");
  hand.Press(160, 30, "3");
  std::this_thread::sleep_for(1500ms);
  hand.Press(170, 140, "1");
  hand.Press(260, 140, "3");
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(window_test::AskToClose(window->window));
  ASSERT_EQ(vek.Finish(20s), 0) << vek.Errors();
  const auto saved = ReadBytes(live / "box.gis");
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved[0], 5) << "the hand made two points";

  const std::string script = testsupport::ReadText(recording);
  const double recorded = RecordedSeconds(script);
  ASSERT_GT(recorded, 5.0) << script;

  const fs::path old_dir = fs::current_path();
  fs::current_path(replay);
  setenv("VEK_SCALE", "2", 1);
  setenv("VEK_CONSOLE", "window", 1);
  setenv("VEK_SCRIPT", recording.c_str(), 1);
  const auto start = std::chrono::steady_clock::now();
  Child again;
  std::string reason;
  const bool started =
      again.Start({VEK_PROGRAM}, {"VEK_VIDEO", "VEK_RECORD", "VEK_LOG", "VEK_AUDIO"}, reason);
  unsetenv("VEK_SCRIPT");
  unsetenv("VEK_CONSOLE");
  unsetenv("VEK_SCALE");
  fs::current_path(old_dir);
  ASSERT_TRUE(started) << reason;
  ASSERT_EQ(again.Finish(60s), 0) << again.Errors();
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(took, 1.5 * recorded) << "recorded " << recorded << " s";
  EXPECT_GE(took, 0.8 * recorded) << "recorded " << recorded << " s: the replay rushed";
  EXPECT_EQ(ReadBytes(replay / "box.gis"), saved);
  if (!HasFailure()) fs::remove_all(root);
}

}  // namespace
