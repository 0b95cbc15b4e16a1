// The modeller in the window worked as a hand works it: the pointer moved by xdotool, presses
// held 100 and 300 ms. One click deletes one triangle or one point; the first point after a jump
// from the panel takes the panes it was pressed in; the first click after the text-mode dialogue
// (the save tool, the new-model tool) is taken, and a press held across the switch is not.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/window/x_close.h"
#include "tests/window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using window_test::Child;
using window_test::Geometry;
using window_test::RunTool;

using testsupport::Count;
const auto& Read = testsupport::ReadText;
const auto& Write = testsupport::WriteText;

// A model file: points, then triangles (three corners and a colour), one byte each.
std::string ModelFile(const std::vector<std::array<int, 3>>& points,
                      const std::vector<std::array<int, 4>>& triangles) {
  std::string out(1, static_cast<char>(points.size()));
  for (const auto& p : points) {
    for (int v : p) out.push_back(static_cast<char>(v));
  }
  out.push_back(static_cast<char>(triangles.size()));
  for (const auto& t : triangles) {
    for (int v : t) out.push_back(static_cast<char>(v));
  }
  return out;
}

// Five points and where the small rendering draws them. At the start view a point (x, y, z) has
// the view coordinates (x − 49, 49 − y, 50 − z), drawn on the small rendering at
// (0.6·X + 76, 0.6·Y + 50), where a press picks it.
const std::vector<std::array<int, 3>> kPoints = {
    {20, 30, 40},  // 1: small (58.6, 61.4)
    {70, 30, 40},  // 2: small (88.6, 61.4)
    {45, 80, 40},  // 3: small (73.6, 31.4)
    {45, 60, 10},  // 4: small (73.6, 43.4)
    {30, 70, 60},  // 5: small (64.6, 37.4)
};
constexpr std::array<std::array<int, 2>, 6> kSmall = {
    {{0, 0}, {58, 61}, {88, 61}, {73, 31}, {73, 43}, {64, 37}}};
const std::vector<std::array<int, 4>> kTwoTriangles = {{1, 2, 4, 40}, {2, 4, 5, 41}};

// The tone lines of an event log, in order.
std::vector<std::string> Beeps(const std::string& log) {
  std::vector<std::string> beeps;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("beep ", 0) == 0) beeps.push_back(line);
  }
  return beeps;
}

class VekHand : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
    // A folder of this build's own, so that runs of other builds never share it.
    dir_ = testsupport::FreshFolder();
  }

  // Starts vek on the model "m" with the given model file and an empty view list, and waits for
  // its window. With the console in the window the model's name is typed there.
  void Start(const std::string& model, bool window_console = false) {
    Write(dir_ / "m.gis", model);
    Write(dir_ / "m.img", "\r\n\r\n\r\n\r\n");
    const fs::path old_dir = fs::current_path();
    fs::current_path(dir_);
    setenv("VEK_SCALE", "2", 1);
    setenv("VEK_LOG", (dir_ / "events.log").c_str(), 1);
    if (window_console) setenv("VEK_CONSOLE", "window", 1);
    std::string reason;
    std::vector<std::string> unset = {"VEK_VIDEO", "VEK_SCRIPT"};
    if (!window_console) unset.push_back("VEK_CONSOLE");
    const bool started = vek_.Start({VEK_PROGRAM}, unset, reason);
    unsetenv("VEK_SCALE");
    unsetenv("VEK_LOG");
    unsetenv("VEK_CONSOLE");
    fs::current_path(old_dir);
    ASSERT_TRUE(started) << reason;
    if (!window_console) {
      ASSERT_TRUE(vek_.Send("m"));
    }
    ASSERT_NO_FATAL_FAILURE(AwaitWindow());
    if (window_console) {
      RunTool({"xdotool", "type", "--delay", "40", "m"});
      RunTool({"xdotool", "key", "Return"});
      ASSERT_TRUE(AwaitLog("mode 13h")) << Log();
      std::this_thread::sleep_for(300ms);
    }
  }

  bool AwaitLog(const std::string& line) {
    const Clock::time_point end = Clock::now() + 10s;
    while (Clock::now() < end) {
      if (Log().find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  void AwaitWindow() {
    const auto g = window_test::FindVisibleWindow(vek_.pid(), 10s);
    ASSERT_TRUE(g.has_value()) << "no window: " << vek_.Errors();
    window_ = *g;
    RunTool({"xdotool", "windowfocus", "--sync", std::to_string(window_.window)});
    std::this_thread::sleep_for(300ms);
  }

  // The window's hiding for the text-mode dialogue.
  void AwaitHidden() {
    ASSERT_TRUE(window_test::WaitUntilNoVisibleWindow(vek_.pid(), 10s)) << vek_.Errors();
  }

  // The screen position of the middle of frame pixel (fx, fy): the picture is the largest 4:3
  // rectangle in the window, centred.
  void MoveTo(int fx, int fy) {
    int bx = 0, by = 0, bw = window_.w, bh = window_.h;
    if (window_.w * 3 > window_.h * 4) {
      bw = window_.h * 4 / 3;
      bx = (window_.w - bw) / 2;
    } else {
      bh = window_.w * 3 / 4;
      by = (window_.h - bh) / 2;
    }
    const int sx = window_.x + bx + (2 * fx + 1) * bw / 640;
    const int sy = window_.y + by + (2 * fy + 1) * bh / 400;
    RunTool({"xdotool", "mousemove", std::to_string(sx), std::to_string(sy)});
    std::this_thread::sleep_for(60ms);
  }

  // A press held as long as a hand holds it; button 1 left, 3 right.
  void Click(int fx, int fy, std::chrono::milliseconds held, int button = 1) {
    MoveTo(fx, fy);
    RunTool({"xdotool", "mousedown", std::to_string(button)});
    std::this_thread::sleep_for(held);
    RunTool({"xdotool", "mouseup", std::to_string(button)});
    std::this_thread::sleep_for(250ms);
  }

  // Panel cells by keypad code, as the panel hit test cuts them.
  void Cell(int code, std::chrono::milliseconds held = 100ms) {
    const int xs[] = {226, 258, 290};
    const int ys[] = {83, 50, 15};  // rows 1–3, 4–6, 7–9
    Click(xs[(code - 1) % 3], ys[(code - 1) / 3], held);
  }

  std::string Log() { return Read(dir_ / "events.log"); }

  // F12 in the window: the screenshot it writes, read back (its palette indices).
  testsupport::Png Screenshot(const std::string& name) {
    Key("F12");
    testsupport::Png png;
    const Clock::time_point end = Clock::now() + 5s;
    while (!testsupport::ReadPng(dir_ / name, png) && Clock::now() < end) {
      std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(png.width, 320) << name;
    return png;
  }

  void ClickPoint(int p, std::chrono::milliseconds held) {
    Click(kSmall[static_cast<std::size_t>(p)][0], kSmall[static_cast<std::size_t>(p)][1], held);
  }

  void Key(const std::string& key) {
    RunTool({"xdotool", "key", key});
    std::this_thread::sleep_for(300ms);
  }

  // The first click after the return counts: page 1, the point tool, and a left press in the
  // front pane that gets the point tool's start tone into the log.
  void ExpectTheFirstClickTaken() {
    const std::size_t tones = Count(Log(), "beep 550 250");
    Cell(7);  // page 1
    Cell(4);  // point tool
    Click(150, 150, 100ms);
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(Count(Log(), "beep 550 250"), tones + 1) << Log();
  }

  // Closes the window: the save dialog writes the model back under its name.
  std::string CloseAndSave() {
    EXPECT_TRUE(window_test::AskToClose(window_.window));
    EXPECT_EQ(vek_.Finish(20s), 0) << vek_.Errors();
    return Read(dir_ / "m.gis");
  }

  // The point tool, chosen just before, takes a left press in the front pane (150, 120) and a
  // right one above (160, 30) as the point (45, 79, 69), appended to kPoints and kTwoTriangles,
  // and the window's close saves it.
  void ExpectThePointToolTakesItsPoint() {
    Click(150, 120, 100ms, 1);
    std::this_thread::sleep_for(400ms);
    Click(160, 30, 300ms, 3);
    std::this_thread::sleep_for(1200ms);
    std::vector<std::array<int, 3>> points = kPoints;
    points.push_back({45, 79, 69});
    EXPECT_EQ(CloseAndSave(), ModelFile(points, kTwoTriangles));
  }

  fs::path dir_;
  Child vek_;
  Geometry window_;
};

// 23 copies of one large triangle over the middle of the large rendering: each click takes the
// top one only.
TEST_F(VekHand, OneTrianglePerClick) {
  const std::vector<std::array<int, 4>> triangles(23, {1, 2, 3, 40});
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile({{10, 10, 50}, {90, 10, 50}, {50, 90, 50}}, triangles)));
  Cell(8);  // page 2
  Cell(5);  // delete triangle
  std::this_thread::sleep_for(300ms);
  Click(100, 100, 100ms);
  Click(100, 100, 300ms);
  const std::string saved = CloseAndSave();
  ASSERT_GE(saved.size(), 11u);
  EXPECT_EQ(static_cast<unsigned char>(saved[10]), 21u) << "triangles left after two clicks";
}

// Six points in one place on the small rendering: each click deletes one.
TEST_F(VekHand, OnePointPerClick) {
  const std::vector<std::array<int, 3>> points(6, {45, 60, 10});  // small rendering (73, 43)
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(points, {})));
  Cell(8);  // page 2
  Cell(4);  // delete point
  std::this_thread::sleep_for(300ms);
  Click(73, 43, 100ms);
  std::this_thread::sleep_for(600ms);  // the deletion's tone
  Click(73, 43, 300ms);
  std::this_thread::sleep_for(600ms);
  const std::string saved = CloseAndSave();
  ASSERT_GE(saved.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(saved[0]), 4u) << "points left after two clicks";
}

// Straight from the panel into the front pane in one jump: the left press takes the front
// pane's x and y, the right press in the above pane its z.
TEST_F(VekHand, FirstPointAfterAJumpFromThePanel) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile({}, {})));
  Cell(7);  // page 1
  Cell(4);  // point tool
  Click(130, 180, 100ms, 1);
  std::this_thread::sleep_for(400ms);  // the start tone
  Click(130, 80, 100ms, 3);
  std::this_thread::sleep_for(1200ms);  // the completion's two tones
  const std::string saved = CloseAndSave();
  EXPECT_EQ(saved, ModelFile({{20, 19, 19}}, {}));
}

// The ring chosen and its first press made, then the point tool: the ring is given up at once
// and the point tool takes the next two presses, front (150, 120) and above (160, 30), as the
// point (45, 79, 69).
TEST_F(VekHand, AnotherToolChosenMidRingRunsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  Cell(7);  // page 1
  Cell(6);  // ring
  Click(160, 149, 100ms, 1);
  std::this_thread::sleep_for(400ms);  // the press's tone
  Cell(4, 300ms);                      // point tool
  ExpectThePointToolTakesItsPoint();
}

// The ring's three presses made (front (160, 149) and (170, 149), above (140, 59)), and while it
// waits for its digit the point tool chosen: the ring is given up, the "6" typed then is no
// ring's size, and the point tool takes the point (45, 79, 69).
TEST_F(VekHand, AnotherToolChosenWhileTheRingWaitsForItsDigitRunsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  Cell(7);  // page 1
  Cell(6);  // ring
  for (const auto& [x, y] : {std::pair{160, 149}, std::pair{170, 149}, std::pair{140, 59}}) {
    Click(x, y, 150ms, 1);
    std::this_thread::sleep_for(400ms);  // the press's tone
  }
  Cell(4, 300ms);  // point tool
  Key("6");
  ExpectThePointToolTakesItsPoint();
}

// After the text-mode dialogue the first click on the page-1 button counts: the point tool then
// takes a left press in the front pane (its tone is in the log).
TEST_F(VekHand, FirstClickAfterTheSaveDialogIsTaken) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile({}, {})));
  Cell(9);  // page 3
  Cell(2);  // save
  ASSERT_NO_FATAL_FAILURE(AwaitHidden());
  ASSERT_TRUE(vek_.Send(""));  // the model's own name
  ASSERT_NO_FATAL_FAILURE(AwaitWindow());
  ExpectTheFirstClickTaken();
  CloseAndSave();
}

TEST_F(VekHand, FirstClickAfterTheNewModelDialogueIsTaken) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile({}, {})));
  Cell(9);  // page 3
  Cell(1);  // new model: back to the first prompt
  ASSERT_NO_FATAL_FAILURE(AwaitHidden());
  ASSERT_TRUE(vek_.Send("m"));
  ASSERT_NO_FATAL_FAILURE(AwaitWindow());
  ExpectTheFirstClickTaken();
  CloseAndSave();
}

// The save press held for 2 s: it comes up while the dialogue is on, and after the return it
// selects nothing (no second save dialogue); the first click after the return still counts.
TEST_F(VekHand, APressHeldAcrossTheSwitchSelectsNothingAfterIt) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile({}, {})));
  Cell(9);
  Cell(2, 2000ms);
  ASSERT_NO_FATAL_FAILURE(AwaitHidden());
  ASSERT_TRUE(vek_.Send(""));
  ASSERT_NO_FATAL_FAILURE(AwaitWindow());
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(Count(Log(), "mode 13h"), 2u) << Log();  // no second save dialogue
  ExpectTheFirstClickTaken();
  CloseAndSave();
}

// The quit key held for 1.5 s with the dialogue in the window: the save question that follows
// gets none of its repeats, so Enter saves under the model's own name.
TEST_F(VekHand, AKeyHeldAcrossTheSwitchDoesNotRepeatIntoTheDialogue) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile({{1, 2, 3}}, {}), true));
  RunTool({"xdotool", "keydown", "2"});
  std::this_thread::sleep_for(1500ms);
  RunTool({"xdotool", "keyup", "2"});
  ASSERT_TRUE(AwaitLog("mode text")) << Log();
  std::this_thread::sleep_for(300ms);
  RunTool({"xdotool", "key", "Return"});
  EXPECT_EQ(vek_.Finish(20s), 0) << vek_.Errors();
  EXPECT_EQ(Read(dir_ / "m.gis"), ModelFile({{1, 2, 3}}, {}));
  for (const auto& e : fs::directory_iterator(dir_)) {
    EXPECT_NE(e.path().filename().string().front(), '2') << e.path();
  }
}

// Move point: one press picks, one left press in a pane starts the new place, one right press
// in another pane completes it; held 300 ms, none of them acts twice. Each pane takes the
// presses made in it, straight after a jump there. The front pane gives x = cursor x − 100 and
// y = |cursor y − 199|, the above pane x and z = |cursor y − 99|, the right side y and
// z = |cursor x − 99|, the left side y and z = cursor x − 200 (the cursor is 10 pixels left of
// the pointer); the completing pane's coordinate that the first one also gave is averaged with
// it, a half going up.
struct MoveCase {
  const char* name;
  int point;
  std::chrono::milliseconds held;
  std::array<int, 2> left, right;
  std::array<int, 3> placed;
};

// gtest names the case by this in its output.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class VekHandMove : public VekHand, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(VekHandMove, EachPressTakenOnceInThePaneOfThePress) {
  const MoveCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  const std::size_t beeps = Beeps(Log()).size();
  Cell(9);  // page 3
  Cell(4);  // move point
  std::this_thread::sleep_for(300ms);
  ClickPoint(c.point, c.held);
  Click(c.left[0], c.left[1], c.held, 1);
  std::this_thread::sleep_for(400ms);  // the start tone
  Click(c.right[0], c.right[1], c.held, 3);
  std::this_thread::sleep_for(1200ms);  // the completion's two tones
  const std::string saved = CloseAndSave();
  std::vector<std::array<int, 3>> moved = kPoints;
  moved[static_cast<std::size_t>(c.point - 1)] = c.placed;
  EXPECT_EQ(saved, ModelFile(moved, kTwoTriangles));
  const std::vector<std::string> all = Beeps(Log());
  ASSERT_GE(all.size(), beeps);
  EXPECT_EQ(
      std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(beeps), all.end()),
      (std::vector<std::string>{"beep 550 100", "beep 550 250", "beep 550 250", "beep 550 250"}))
      << Log();
}

INSTANTIATE_TEST_SUITE_P(
    Presses, VekHandMove,
    ::testing::Values(
        // Front (140, 120): x 40, y 79; above (150, 30): x 50, averaged to 45, z 69.
        MoveCase{"FrontThenAboveShort", 4, 100ms, {150, 120}, {160, 30}, {45, 79, 69}},
        MoveCase{"FrontThenAboveLong", 4, 300ms, {150, 120}, {160, 30}, {45, 79, 69}},
        // Left side (250, 150): y 49, z 50; above (120, 80): x 20, z 19, averaged to 35.
        MoveCase{"LeftSideThenAbove", 1, 300ms, {260, 150}, {130, 80}, {20, 49, 35}},
        // Front (140, 120): x 40, y 79; right side (50, 150): y 49, averaged to 64, z 49.
        MoveCase{"FrontThenRightSide", 5, 300ms, {150, 120}, {60, 150}, {40, 64, 49}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The pick press held on while the hand already goes on into the front pane, to (120, 180):
// it has picked, and starts nothing there (that would give x 20, y 19). The point takes the
// presses made for it: front (140, 120) and above (150, 30), as above.
TEST_F(VekHand, MovePointPickPressHeldIntoAPaneStartsNothing) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  Cell(9);  // page 3
  Cell(4);  // move point
  std::this_thread::sleep_for(300ms);
  MoveTo(kSmall[4][0], kSmall[4][1]);
  RunTool({"xdotool", "mousedown", "1"});
  std::this_thread::sleep_for(100ms);
  MoveTo(130, 180);
  std::this_thread::sleep_for(200ms);
  RunTool({"xdotool", "mouseup", "1"});
  std::this_thread::sleep_for(250ms);
  Click(150, 120, 100ms, 1);
  std::this_thread::sleep_for(400ms);  // the start tone
  Click(160, 30, 100ms, 3);
  std::this_thread::sleep_for(1200ms);  // the completion's two tones
  std::vector<std::array<int, 3>> moved = kPoints;
  moved[3] = {45, 79, 69};
  EXPECT_EQ(CloseAndSave(), ModelFile(moved, kTwoTriangles));
}

// Add triangle: one stroke with the button held, from point 1 over point 2 to point 3 (about
// 120 ms on each), picks the three corners in that order; the colour step then waits for the
// release, and the next press on the left palette strip's index 40 (rows 80 and 81) is the
// colour, not the white of point 3 under the held button.
TEST_F(VekHand, AddTriangleStrokeWithTheButtonHeldPicksThreeCorners) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  const std::size_t beeps = Beeps(Log()).size();
  Cell(7);  // page 1
  Cell(1);  // add triangle
  std::this_thread::sleep_for(300ms);
  MoveTo(kSmall[1][0], kSmall[1][1]);
  RunTool({"xdotool", "mousedown", "1"});
  std::this_thread::sleep_for(120ms);
  MoveTo(kSmall[2][0], kSmall[2][1]);
  std::this_thread::sleep_for(120ms);
  MoveTo(kSmall[3][0], kSmall[3][1]);
  std::this_thread::sleep_for(300ms);
  RunTool({"xdotool", "mouseup", "1"});
  std::this_thread::sleep_for(300ms);  // the colour step's tone
  Click(1, 80, 300ms);
  std::this_thread::sleep_for(300ms);
  std::vector<std::array<int, 4>> triangles = kTwoTriangles;
  triangles.push_back({1, 2, 3, 40});
  EXPECT_EQ(CloseAndSave(), ModelFile(kPoints, triangles));
  const std::vector<std::string> all = Beeps(Log());
  ASSERT_GE(all.size(), beeps);
  EXPECT_EQ(
      std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(beeps), all.end()),
      (std::vector<std::string>{"beep 550 100", "beep 550 100", "beep 550 100", "beep 200 250"}))
      << Log();
}

// Undo: a point deleted with one click (point 3, in no triangle; points 4 and 5 move down and
// the corners that name them follow) comes back at its place with one click on the undo icon,
// so the model saved is the one written. Held 300 ms, neither press acts twice: a second
// deletion or a second undo would change the model.
TEST_F(VekHand, UndoPutsTheDeletedPointBack) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  const std::size_t beeps = Beeps(Log()).size();
  Cell(8);  // page 2
  Cell(4);  // delete point
  std::this_thread::sleep_for(300ms);
  ClickPoint(3, 300ms);
  std::this_thread::sleep_for(600ms);  // the deletion's tone
  Cell(6, 300ms);                      // undo
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(CloseAndSave(), ModelFile(kPoints, kTwoTriangles));
  const std::vector<std::string> all = Beeps(Log());
  ASSERT_GE(all.size(), beeps);
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(beeps), all.end()),
            std::vector<std::string>{"beep 200 500"})
      << Log();
}

// The viewer: "x" there mirrors the model's x; a right press held 300 ms, with the pointer over
// the move-point cell of the panel, leaves it and chooses nothing else. The keys after it are the
// main loop's: "c" (a mirror only in the viewer) does nothing and "2" quits.
TEST_F(VekHand, TheViewerLeftWithAHeldRightPressChoosesNothingElse) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  Cell(9);  // page 3
  Cell(6);  // viewer
  std::this_thread::sleep_for(300ms);
  Key("x");
  Click(226, 50, 300ms, 3);
  std::this_thread::sleep_for(300ms);
  Key("c");
  Key("2");
  EXPECT_TRUE(AwaitLog("mode text")) << Log();
  ASSERT_TRUE(vek_.Send(""));  // the model's own name
  EXPECT_EQ(vek_.Finish(20s), 0) << vek_.Errors();
  std::vector<std::array<int, 3>> mirrored = kPoints;
  for (auto& p : mirrored) p[0] = 99 - p[0];
  EXPECT_EQ(Read(dir_ / "m.gis"), ModelFile(mirrored, kTwoTriangles));
}

// Move point, during its pick step: every panel press acts at once. The page-3 button again keeps
// the pick (presses in the panes enter nothing, and the next pick moves the point); page 1 goes
// to page 1, whose point tool takes the next two presses.
TEST_F(VekHand, MovePointPickLeftByThePageButtons) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  const std::size_t beeps = Beeps(Log()).size();
  Cell(9);  // page 3
  Cell(4);  // move point
  std::this_thread::sleep_for(300ms);
  Cell(9, 300ms);  // page 3 again
  Click(150, 120, 100ms, 1);
  Click(160, 30, 200ms, 3);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Beeps(Log()).size(), beeps) << "nothing entered: " << Log();
  ClickPoint(4, 100ms);
  Click(150, 120, 100ms, 1);
  std::this_thread::sleep_for(400ms);
  Click(160, 30, 100ms, 3);
  std::this_thread::sleep_for(1200ms);
  Cell(7);  // page 1, at once
  Cell(4);  // the point tool
  Click(150, 150, 150ms, 1);
  std::this_thread::sleep_for(400ms);
  Click(260, 150, 150ms, 3);
  std::this_thread::sleep_for(1200ms);
  std::vector<std::array<int, 3>> points = kPoints;
  points[3] = {45, 79, 69};
  points.push_back({40, 49, 50});
  EXPECT_EQ(CloseAndSave(), ModelFile(points, kTwoTriangles));
}

// The save cell during the pick: the save dialogue comes at once; back from it, the panel works.
TEST_F(VekHand, MovePointPickLeftByTheSaveCell) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  Cell(9);
  Cell(4);
  std::this_thread::sleep_for(300ms);
  Cell(2, 200ms);  // save
  ASSERT_NO_FATAL_FAILURE(AwaitHidden());
  ASSERT_TRUE(vek_.Send(""));
  ASSERT_NO_FATAL_FAILURE(AwaitWindow());
  ExpectTheFirstClickTaken();
  CloseAndSave();
}

// The viewer cell during the pick: the viewer opens with its own cell lit and move point's dark,
// as when it is chosen straight from the page; "x" there mirrors the model.
TEST_F(VekHand, MovePointPickLeftByTheViewerCell) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile(kPoints, kTwoTriangles)));
  Cell(9);
  Cell(6);  // the viewer, straight
  std::this_thread::sleep_for(300ms);
  const testsupport::Png straight = Screenshot("vek0001.png");
  Cell(4);  // move point
  std::this_thread::sleep_for(300ms);
  Cell(6, 200ms);  // the viewer, during the pick
  std::this_thread::sleep_for(300ms);
  const testsupport::Png from_move = Screenshot("vek0002.png");
  Key("x");
  ASSERT_EQ(straight.pixels.size(), from_move.pixels.size());
  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 210; x < 310; ++x) {
      const auto i = static_cast<std::size_t>(y * 320 + x);
      differing += straight.pixels[i] != from_move.pixels[i] ? 1 : 0;
    }
  }
  // The cursor pixel may stand on the panel in either shot.
  EXPECT_LE(differing, 2) << "the panel differs in " << differing << " pixels";
  std::vector<std::array<int, 3>> mirrored = kPoints;
  for (auto& p : mirrored) p[0] = 99 - p[0];
  EXPECT_EQ(CloseAndSave(), ModelFile(mirrored, kTwoTriangles));
}

// A new point's dot in the pane of its right press stays once the pointer moves on. Front
// (150, 150): x 40, y 49; left side (260, 150): z 50, y 49; the dots at front (150, 150), left
// side (260, 150), right side (59, 150) and above (150, 49).
TEST_F(VekHand, TheNewPointsDotStaysWhereTheCursorWas) {
  ASSERT_NO_FATAL_FAILURE(Start(ModelFile({}, {})));
  Cell(7);
  Cell(4);
  Click(150, 150, 100ms, 1);
  std::this_thread::sleep_for(400ms);
  Click(260, 150, 200ms, 3);
  std::this_thread::sleep_for(1200ms);
  MoveTo(60, 60);
  const testsupport::Png png = Screenshot("vek0001.png");
  ASSERT_EQ(png.pixels.size(), 320u * 200u);
  auto at = [&](int x, int y) { return png.pixels[static_cast<std::size_t>(y * 320 + x)]; };
  const std::uint8_t dot = at(150, 150);
  EXPECT_NE(dot, at(151, 150)) << "the front pane shows the dot";
  EXPECT_EQ(at(260, 150), dot) << "left side";
  EXPECT_EQ(at(59, 150), dot) << "right side";
  EXPECT_EQ(at(150, 49), dot) << "above";
  EXPECT_EQ(CloseAndSave(), ModelFile({{40, 49, 50}}, {}));
}

}  // namespace
