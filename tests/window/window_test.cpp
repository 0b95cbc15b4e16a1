// The window back end on a real X display: the probe program's picture read back from the
// screen pixel by pixel, the letterbox, the pointer and keys, hiding in text mode, the idle cost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/window/probe_pattern.h"
#include "tests/window/x_session.h"

namespace window_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kNoDisplayReason =
    "no display found; set VEK_VIDEO=headless to run without a window";

// The DAC's 6 bits widened to 8 as the VGA's DAC drives its full range.
std::uint8_t Widen(std::uint8_t c) {
  return static_cast<std::uint8_t>((c << 2) | (c >> 4));
}

Rgb8 ShownColour(int frame_x, int frame_y) {
  const Rgb6 c = PatternColour(PatternIndex(frame_x, frame_y));
  return {Widen(c.r), Widen(c.g), Widen(c.b)};
}

// The picture's place inside a window of w × h: the largest 4:3 rectangle, centred.
struct Box {
  int x, y, w, h;
};
Box PictureBox(int w, int h) {
  if (w * 3 > h * 4) return {(w - h * 4 / 3) / 2, 0, h * 4 / 3, h};
  return {0, (h - w * 3 / 4) / 2, w, w * 3 / 4};
}

// Compares every pixel of the window with the picture: window pixel (c, r) inside the box shows
// frame pixel (floor((c − x)·320 / w), floor((r − y)·200 / h)); outside the box it is black.
// Returns a description of the mismatches, empty when there are none.
std::string ComparePicture(const XwdImage& screen, const Geometry& g) {
  const Box box = PictureBox(g.w, g.h);
  long wrong = 0;
  std::ostringstream first;
  for (int r = 0; r < g.h; ++r) {
    for (int c = 0; c < g.w; ++c) {
      const bool inside = c >= box.x && c < box.x + box.w && r >= box.y && r < box.y + box.h;
      const Rgb8 expected = inside
                                ? ShownColour((c - box.x) * 320 / box.w, (r - box.y) * 200 / box.h)
                                : Rgb8{0, 0, 0};
      const int sx = g.x + c, sy = g.y + r;
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) return "off screen";
      const Rgb8 seen = screen.At(sx, sy);
      if (seen == expected) continue;
      if (wrong++ == 0) {
        first << "window pixel (" << c << ", " << r << ") is " << int{seen.r} << "," << int{seen.g}
              << "," << int{seen.b} << ", expected " << int{expected.r} << "," << int{expected.g}
              << "," << int{expected.b};
      }
    }
  }
  if (wrong == 0) return "";
  return std::to_string(wrong) + " pixels wrong; first: " + first.str();
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
  }

  // Starts the probe and waits for its picture to be up and its window mapped.
  void StartProbe(int scale, bool replay = false) {
    std::string reason;
    std::vector<std::string> argv{WINDOW_PROBE_PATH, std::to_string(scale), "on"};
    if (replay) argv.push_back("replay");
    ASSERT_TRUE(probe_.Start(argv, {}, reason)) << reason;
    const auto ready = probe_.ReadLine(10s);
    ASSERT_TRUE(ready.has_value()) << "the probe did not start: " << probe_.Errors();
    ASSERT_EQ(*ready, "ready");
    const auto g = FindVisibleWindow(probe_.pid(), 5s);
    ASSERT_TRUE(g.has_value()) << "no visible window of the probe";
    window_ = *g;
  }

  std::string Ask(const std::string& command) {
    EXPECT_TRUE(probe_.Send(command));
    return probe_.ReadLine(10s).value_or("(no answer)");
  }

  // The screen once the latest change had time to be presented (70 Hz, a few frames).
  XwdImage Capture() {
    std::this_thread::sleep_for(300ms);
    XwdImage image;
    std::string reason;
    EXPECT_TRUE(CaptureScreen(image, reason)) << reason;
    return image;
  }

  void Tool(const std::vector<std::string>& argv) {
    ASSERT_EQ(RunTool(argv).exit_code, 0) << argv[0] << " " << argv[1];
  }

  void TearDown() override {
    if (IsSkipped()) return;
    EXPECT_EQ(probe_.Finish(10s), 0) << probe_.Errors();
  }

  Child probe_;
  Geometry window_;
};

TEST_F(WindowTest, ShowsTheFrameThroughTheDacAtScale2) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2));
  EXPECT_EQ(window_.w, 640);
  EXPECT_EQ(window_.h, 480);
  EXPECT_EQ(ComparePicture(Capture(), window_), "");
}

TEST_F(WindowTest, OpensTheLargestDefaultSizeThatFitsTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(0));
  const XwdImage screen = Capture();
  int w = 640, h = 480;
  for (const auto& [cw, ch] : {std::pair{1280, 960}, {960, 720}, {640, 480}}) {
    if (cw <= screen.width && ch <= screen.height) {
      w = cw;
      h = ch;
      break;
    }
  }
  EXPECT_EQ(window_.w, w);
  EXPECT_EQ(window_.h, h);
  EXPECT_EQ(ComparePicture(screen, window_), "");
}

TEST_F(WindowTest, LetterboxesThePictureInAnyWindowSize) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2));
  const std::pair<int, int> sizes[] = {{800, 480}, {640, 600}, {1000, 700}, {333, 250}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Tool({"xdotool", "windowsize", std::to_string(window_.window), std::to_string(w),
          std::to_string(h)});
    const Clock::time_point end = Clock::now() + 5s;
    std::optional<Geometry> g;
    do {
      g = FindVisibleWindow(probe_.pid(), 5s);
    } while (g && (g->w != w || g->h != h) && Clock::now() < end);
    ASSERT_TRUE(g.has_value());
    ASSERT_EQ(g->w, w);
    ASSERT_EQ(g->h, h);
    EXPECT_EQ(ComparePicture(Capture(), *g), "");
  }
}

// The pointer reads back as the frame pixel drawn under it, also where rows are 2.4 pixels
// high and over the black bars.
TEST_F(WindowTest, PointerGivesTheFramePixelUnderIt) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2));
  Tool({"xdotool", "windowsize", std::to_string(window_.window), "800", "480"});
  std::this_thread::sleep_for(300ms);
  struct Case {
    int wx, wy;  // in the 800×480 window: picture at x 80–719
    int fx, fy;  // frame pixel
  };
  const Case cases[] = {
      {80, 0, 0, 0},   {81, 2, 0, 0},        {82, 3, 1, 1},        {83, 4, 1, 1},
      {84, 5, 2, 2},   {719, 479, 319, 199}, {400, 240, 160, 100}, {401, 241, 160, 100},
      {0, 100, 0, 41}, {799, 100, 319, 41},  {79, 479, 0, 199},    {720, 0, 319, 0},
  };
  for (const Case& c : cases) {
    Tool({"xdotool", "mousemove", std::to_string(window_.x + c.wx),
          std::to_string(window_.y + c.wy)});
    std::ostringstream expected;
    expected << "pointer " << c.fx * kUnitsPerPixel << " " << c.fy * kUnitsPerPixel << " 0";
    EXPECT_EQ(Ask("pointer"), expected.str()) << "at window (" << c.wx << ", " << c.wy << ")";
  }
  // Buttons: 1 left, 3 right, 2 middle in X's numbering.
  const std::string at = "pointer " + std::to_string(319 * kUnitsPerPixel) + " 0 ";
  Tool({"xdotool", "mousedown", "1"});
  EXPECT_EQ(Ask("pointer"), at + "1");
  Tool({"xdotool", "mousedown", "3"});
  EXPECT_EQ(Ask("pointer"), at + "3");
  Tool({"xdotool", "mouseup", "1"});
  Tool({"xdotool", "mousedown", "2"});
  EXPECT_EQ(Ask("pointer"), at + "6");
  Tool({"xdotool", "mouseup", "3"});
  Tool({"xdotool", "mouseup", "2"});
  EXPECT_EQ(Ask("pointer"), at + "0");
}

TEST_F(WindowTest, TakesPrintableKeysKeypadDigitsAndControlKeys) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2));
  Tool({"xdotool", "mousemove", std::to_string(window_.x + 320), std::to_string(window_.y + 240)});
  Tool({"xdotool", "windowfocus", "--sync", std::to_string(window_.window)});
  Tool({"xdotool", "type", "--delay", "30", "a1Z ~"});
  // Keypad digits with NumLock off and on: one digit each, never two.
  Tool({"xdotool", "key", "--delay", "30", "KP_8", "Num_Lock", "KP_5", "KP_0", "Num_Lock"});
  Tool({"xdotool", "key", "--delay", "30", "Return", "Escape", "BackSpace"});
  EXPECT_EQ(Ask("keys"), "keys 97 49 90 32 126 56 53 48 13 27 8");
}

TEST_F(WindowTest, HidesInTextModeAndComesBackWithItsPicture) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2));
  EXPECT_EQ(Ask("text"), "ok");
  EXPECT_TRUE(WaitUntilNoVisibleWindow(probe_.pid(), 5s));
  EXPECT_EQ(Ask("graphics"), "ok");
  const auto g = FindVisibleWindow(probe_.pid(), 5s);
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(ComparePicture(Capture(), *g), "");
}

TEST_F(WindowTest, ToneLastsItsTimeInRealTime) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2));
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Ask("beep 400"), "ok");
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  // The probe also takes 50 ms of polls before it answers.
  EXPECT_GE(took.count(), 450);
  EXPECT_LT(took.count(), 2000);
  EXPECT_EQ(ComparePicture(Capture(), window_), "");
}

// A program polling for input with nothing happening sleeps between presents.
TEST_F(WindowTest, IdlePollingLoopUsesLittleCpu) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2));
  std::this_thread::sleep_for(500ms);
  const double cpu_before = CpuSeconds(probe_.pid());
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(3s);
  const double cpu = CpuSeconds(probe_.pid()) - cpu_before;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double share = cpu / wall;
  RecordProperty("idle_cpu_percent", std::to_string(share * 100));
  std::cout << "idle probe: " << share * 100 << "% of one core\n";
  EXPECT_LT(share, 0.05);
}

// A session script stands in for the mouse and keys, one poll a millisecond: the window shows
// the replay at the speed it was recorded, and the host's pointer does not count.
TEST_F(WindowTest, ReplayRunsInRealTimeAndIgnoresTheHostPointer) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(2, true));
  const double cpu_before = CpuSeconds(probe_.pid());
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Ask("polls 2500"), "ok");
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  const double cpu = CpuSeconds(probe_.pid()) - cpu_before;
  // 2550 polls with the 50 the probe makes before it answers; a replay that fell a little
  // behind earlier may catch up by up to 100 ms.
  EXPECT_GE(took.count(), 2400);
  EXPECT_LT(took.count(), 5000);
  std::cout << "replay: " << took.count() << " ms, " << 100 * cpu / (took.count() / 1000.0)
            << "% of one core\n";
  EXPECT_LT(cpu / (took.count() / 1000.0), 0.05);

  Tool({"xdotool", "mousemove", std::to_string(window_.x + 10), std::to_string(window_.y + 10)});
  Tool({"xdotool", "mousedown", "1"});
  EXPECT_EQ(Ask("pointer"), "pointer " + std::to_string(100 * kUnitsPerPixel) + " " +
                                std::to_string(50 * kUnitsPerPixel) + " 0");
  Tool({"xdotool", "mouseup", "1"});
  EXPECT_EQ(ComparePicture(Capture(), window_), "");
}

TEST(WindowWithoutDisplay, FailsWithAPlainReason) {
  Child probe;
  std::string reason;
  ASSERT_TRUE(probe.Start({WINDOW_PROBE_PATH, "2"}, {"DISPLAY", "WAYLAND_DISPLAY"}, reason))
      << reason;
  EXPECT_EQ(probe.Finish(10s), 2);
  // One line that says what to do, and no noise from the libraries underneath.
  EXPECT_EQ(probe.Errors(), std::string("window_probe: ") + kNoDisplayReason + "\n");
}

}  // namespace
}  // namespace window_test
