// The whole session in the one window, started as a desktop launcher starts it (standard input
// from /dev/null, no terminal): the dialogue typed into the text screen with xdotool, picgrab
// cutting two pictures in the same window, a point placed with the mouse, the save dialog. After
// every step exactly one window of the suite is up, and it is the first one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/text_shot.h"
#include "tests/support/vek_session.h"
#include "tests/window/x_close.h"
#include "tests/window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using window_test::Child;
using window_test::RunTool;

class ConsoleWindowSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
  }

  fs::path Folder(const std::string& name) {
    const fs::path dir = testsupport::FreshFolder(name);
    fs::copy_file(fs::path(IMPORT_TEST_DATA) / "picture.gif", dir / "frontpicture1.gif");
    fs::copy_file(fs::path(IMPORT_TEST_DATA) / "sixteen.gif", dir / "lp.gif");
    return dir;
  }

  // Starts vek in `dir` as a desktop launcher starts it (see Child::StartDetached), the
  // variables of `env` set for it and those of `unset` taken away, and waits for its window.
  void StartInFolder(Child& vek, const fs::path& dir,
                     const std::vector<std::pair<std::string, std::string>>& env,
                     window_test::Geometry& window,
                     const std::vector<std::string>& unset = {"VEK_VIDEO", "VEK_SCRIPT",
                                                              "VEK_CONSOLE", "VEK_LOG"},
                     const std::vector<std::string>& args = {}) {
    const fs::path old_dir = fs::current_path();
    fs::current_path(dir);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::string reason;
    std::vector<std::string> argv = {VEK_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    const bool started = vek.StartDetached(argv, unset, reason);
    for (const auto& [name, value] : env) unsetenv(name.c_str());
    fs::current_path(old_dir);
    ASSERT_TRUE(started) << reason;
    const auto found = window_test::FindVisibleWindow(vek.pid(), 10s);
    ASSERT_TRUE(found.has_value()) << "no window: " << vek.Errors();
    window = *found;
    window_ = found->window;
  }

  // The pointer over the window and the keyboard focus in it, for the typing to go there.
  void Focus() {
    MoveTo(160, 100);
    Tool({"xdotool", "windowfocus", "--sync", std::to_string(window_)});
  }

  void Tool(const std::vector<std::string>& argv) {
    ASSERT_EQ(RunTool(argv).exit_code, 0) << argv[0] << " " << argv[1];
  }

  // Exactly one window of the suite on the display, the one the session started with.
  void ExpectOneWindow(const std::string& step) {
    const std::vector<unsigned long> windows = window_test::VisibleSuiteWindows();
    EXPECT_EQ(windows.size(), 1u) << "after " << step;
    if (!windows.empty()) {
      EXPECT_EQ(windows.front(), window_) << "after " << step;
    }
  }

  bool WaitForTitle(const std::string& title) {
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < end) {
      if (window_test::WindowName(window_) == title) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  // Types an answer into the window and ends it with Enter.
  void Answer(const std::string& text) {
    if (!text.empty()) Tool({"xdotool", "type", "--delay", "40", text});
    Tool({"xdotool", "key", "Return"});
    std::this_thread::sleep_for(300ms);
    ExpectOneWindow("the answer \"" + text + "\"");
  }

  // picgrab in the same window: its picture comes, the "5" key takes the square at (0, 0).
  void CutPicture(const std::string& gif) {
    ASSERT_TRUE(WaitForTitle("picgrab - " + gif)) << window_test::WindowName(window_);
    ExpectOneWindow("picgrab started on " + gif);
    std::this_thread::sleep_for(2s);  // the decoding polls the keyboard: let it finish
    ExpectOneWindow("picgrab showed " + gif);
    Tool({"xdotool", "key", "5"});
    ASSERT_TRUE(WaitForTitle("vek")) << window_test::WindowName(window_);
    ExpectOneWindow("picgrab cut " + gif);
  }

  // A frame pixel's place in the 640×480 window of VEK_SCALE=2.
  void MoveTo(int x, int y) {
    Tool({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(2 * x + 1),
          std::to_string(y * 12 / 5 + 1)});
    std::this_thread::sleep_for(150ms);
  }

  void Press(const std::string& button, int x, int y, const std::string& step) {
    MoveTo(x, y);
    Tool({"xdotool", "mousedown", button});
    std::this_thread::sleep_for(200ms);
    Tool({"xdotool", "mouseup", button});
    std::this_thread::sleep_for(300ms);
    ExpectOneWindow(step);
  }

  // The characters the window shows in text mode, read back from the screen: at VEK_SCALE=2 the
  // 640×400 text screen fills the 640×480 window, text row t on window rows from 1.2·t.
  std::vector<std::string> ShownText(const window_test::Geometry& g) {
    std::this_thread::sleep_for(300ms);
    window_test::XwdImage screen;
    std::string reason;
    EXPECT_TRUE(window_test::CaptureScreen(screen, reason)) << reason;
    std::vector<std::uint8_t> ink(640u * 400u);
    for (int ty = 0; ty < 400; ++ty) {
      for (int tx = 0; tx < 640; ++tx) {
        const window_test::Rgb8 c = screen.At(g.x + tx, g.y + (ty * 6 + 4) / 5);
        ink[static_cast<std::size_t>(ty * 640 + tx)] = c.r != 0 || c.g != 0 || c.b != 0;
      }
    }
    return testsupport::ReadTextPixels(ink, testsupport::TextFont());
  }

  unsigned long window_ = 0;
};

TEST_F(ConsoleWindowSession, NewModelTypedIntoTheWindowFromADesktopStart) {
  const fs::path dir = Folder("x");
  Child vek;
  window_test::Geometry window;
  ASSERT_NO_FATAL_FAILURE(
      StartInFolder(vek, dir, {{"VEK_SCALE", "2"}, {"VEK_LOG", (dir / "events.log").string()}},
                    window, {"VEK_VIDEO", "VEK_SCRIPT", "VEK_CONSOLE", "PICGRAB_SCRIPT"}));

  // The window is up in text mode, before anything is typed.
  EXPECT_EQ(window.w, 640);
  EXPECT_EQ(window.h, 480);
  EXPECT_EQ(window_test::WindowName(window_), "vek");
  ExpectOneWindow("the start");
  Focus();

  ASSERT_NO_FATAL_FAILURE(Answer(""));  // a new model
  ASSERT_NO_FATAL_FAILURE(Answer("car"));
  // The dialogue as the window shows it: the answers echoed where they were typed.
  const std::vector<std::string> rows = ShownText(window);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[1], "VEKv2  3-D object modeller for the 320x200 screen, by the vek developers");
  EXPECT_EQ(rows[5], "Please enter a new base file name less than 7 characters long:car");
  EXPECT_EQ(rows[7], "without the .GIF ending, or else press enter:");
  ASSERT_NO_FATAL_FAILURE(Answer("frontpicture1"));
  ASSERT_NO_FATAL_FAILURE(CutPicture("frontpicture1.gif"));
  ASSERT_NO_FATAL_FAILURE(Answer("lp"));
  ASSERT_NO_FATAL_FAILURE(CutPicture("lp.gif"));
  ASSERT_NO_FATAL_FAILURE(Answer(""));
  ASSERT_NO_FATAL_FAILURE(Answer(""));
  ASSERT_TRUE(WaitForTitle("vek - car.gis"));
  std::this_thread::sleep_for(500ms);
  ExpectOneWindow("the first screen");

  // The point tool, a point in the front pane and the above pane (the pointer passes the above
  // pane first, so that the front pane counts as entered), the quit key.
  MoveTo(150, 50);
  ASSERT_NO_FATAL_FAILURE(Press("1", 225, 15, "page 1"));
  ASSERT_NO_FATAL_FAILURE(Press("1", 225, 50, "the point tool"));
  MoveTo(150, 50);
  ASSERT_NO_FATAL_FAILURE(Press("1", 150, 120, "the front press"));
  ASSERT_NO_FATAL_FAILURE(Press("3", 160, 30, "the above press"));
  Tool({"xdotool", "key", "2"});
  std::this_thread::sleep_for(500ms);
  ExpectOneWindow("the quit key");
  // The save dialog, in the same window.
  Tool({"xdotool", "type", "--delay", "40", "out"});
  Tool({"xdotool", "key", "Return"});
  EXPECT_EQ(vek.Finish(20s), 0) << vek.Errors();
  EXPECT_FALSE(vek.ReadLine(100ms).has_value());  // nothing went to standard output
  EXPECT_TRUE(window_test::VisibleSuiteWindows().empty());

  EXPECT_EQ(testsupport::ReadBytes(dir / "out.gis"), testsupport::ModelBytes({{45, 79, 69}}, {}));
  EXPECT_TRUE(fs::exists(dir / "out.rwx"));
  EXPECT_EQ(testsupport::ReadText(dir / "car.img"), "\r\nfrontpicture1\r\nlp\r\n\r\n");
  const std::string log = testsupport::ReadText(dir / "events.log");
  EXPECT_NE(log.find("run /C picgrab.exe\n"), std::string::npos) << log;
  EXPECT_NE(log.find("run /C Picgrab.exe\n"), std::string::npos) << log;

  // The view images are the ones a scripted headless run cuts from the same pictures.
  const fs::path ref = Folder("reference");
  testsupport::WriteText(ref / "picgrab.txt", testsupport::kPicgrabSquare);
  const auto r = testsupport::RunProgram(VEK_PROGRAM, ref,
                                         {{"VEK_VIDEO", "headless"},
                                          {"VEK_CONSOLE", "terminal"},
                                          {"PICGRAB_SCRIPT", (ref / "picgrab.txt").string()}},
                                         "\ncar\nfrontpicture1\nlp\n\n\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;  // the empty script runs out in the first screen
  for (const char* file : {"frontpicture1.gis", "lp.gis", "car.gis"}) {
    EXPECT_EQ(testsupport::ReadBytes(dir / file), testsupport::ReadBytes(ref / file)) << file;
  }
}

}  // namespace

namespace {

// A run-time error with nobody at a terminal: the report stays in the window until a key.
TEST_F(ConsoleWindowSession, ARuntimeErrorStaysOnTheScreenUntilAKey) {
  const fs::path dir = Folder("error");
  Child vek;
  window_test::Geometry window;
  ASSERT_NO_FATAL_FAILURE(StartInFolder(vek, dir, {{"VEK_SCALE", "2"}}, window));
  Focus();
  ASSERT_NO_FATAL_FAILURE(Answer("nothere"));
  std::this_thread::sleep_for(1s);
  ExpectOneWindow("the error");
  const std::vector<std::string> rows = ShownText(window);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[4], "Enter the base file name, i.e. without the '.VEK' extension: nothere");
  EXPECT_EQ(rows[5], "Runtime error 2: file not found: nothere.gis");
  Tool({"xdotool", "key", "space"});
  EXPECT_EQ(vek.Finish(10s), 2);
  EXPECT_EQ(vek.Errors(), "Runtime error 2: file not found: nothere.gis\n");
}

}  // namespace

namespace {

// Opened from the desktop, the window closed: the quit path saves the model, the dialogue's
// question reading as the end of input.
TEST_F(ConsoleWindowSession, ClosingTheWindowSavesTheModel) {
  const fs::path dir = Folder("close");
  const std::vector<std::uint8_t> model = testsupport::ModelBytes({{1, 2, 3}}, {});
  testsupport::WriteModel(dir / "box.gis", model);
  Child vek;
  window_test::Geometry window;
  ASSERT_NO_FATAL_FAILURE(StartInFolder(vek, dir, {{"VEK_SCALE", "2"}}, window));
  Focus();
  ASSERT_NO_FATAL_FAILURE(Answer("box"));
  ASSERT_TRUE(WaitForTitle("vek - box.gis"));
  ExpectOneWindow("the first screen");
  ASSERT_TRUE(window_test::AskToClose(window_));
  EXPECT_EQ(vek.Finish(20s), 0) << vek.Errors();
  EXPECT_EQ(testsupport::ReadBytes(dir / "box.gis"), model);
  EXPECT_TRUE(fs::exists(dir / "box.rwx"));
}

}  // namespace

namespace {

// Opened from the file manager (Exec=vek %f): the model file's path the one argument, the
// launcher's working folder elsewhere. The model opens with nothing typed and its save lands
// beside it; a file gone since gets its line on the text screen, above the question.
TEST_F(ConsoleWindowSession, AModelOpenedFromTheFileManager) {
  const fs::path home = Folder("opened");
  const fs::path models = home / "models";
  fs::create_directories(models);
  const std::vector<std::uint8_t> model = testsupport::ModelBytes({{1, 2, 3}}, {});
  testsupport::WriteModel(models / "box.gis", model);
  const std::vector<std::string> unset = {"VEK_VIDEO", "VEK_SCRIPT", "VEK_CONSOLE", "VEK_LOG"};
  {
    Child vek;
    window_test::Geometry window;
    ASSERT_NO_FATAL_FAILURE(StartInFolder(vek, home, {{"VEK_SCALE", "2"}}, window, unset,
                                          {(models / "box.gis").string()}));
    ASSERT_TRUE(WaitForTitle("vek - box.gis")) << window_test::WindowName(window_);
    ExpectOneWindow("the first screen");
    Focus();
    Tool({"xdotool", "key", "2"});
    std::this_thread::sleep_for(500ms);
    Tool({"xdotool", "key", "Return"});  // saved under its own name
    EXPECT_EQ(vek.Finish(20s), 0) << vek.Errors();
    EXPECT_EQ(testsupport::ReadBytes(models / "box.gis"), model);
    EXPECT_TRUE(fs::exists(models / "box.rwx"));
    EXPECT_FALSE(fs::exists(home / "box.rwx"));
  }
  {
    Child vek;
    window_test::Geometry window;
    ASSERT_NO_FATAL_FAILURE(
        StartInFolder(vek, home, {{"VEK_SCALE", "2"}}, window, unset, {"gone.gis"}));
    const std::vector<std::string> rows = ShownText(window);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[4],
              "The model gone.gis cannot be opened (file not found): please give its name.");
    EXPECT_EQ(rows[5], "Enter the base file name, i.e. without the '.VEK' extension:");
    ASSERT_TRUE(window_test::AskToClose(window_));
    EXPECT_EQ(vek.Finish(10s), 1) << vek.Errors();  // closed at the question: the end of input
  }
}

}  // namespace

namespace {

// A shutdown's signal while the first question waits in the window ends the program at once.
TEST_F(ConsoleWindowSession, ASignalEndsTheDialogue) {
  const fs::path dir = Folder("signal");
  Child vek;
  window_test::Geometry window;
  ASSERT_NO_FATAL_FAILURE(StartInFolder(vek, dir, {}, window));
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(kill(vek.pid(), SIGTERM), 0);
  EXPECT_EQ(vek.Finish(10s), 128 + SIGTERM) << vek.Errors();
}

}  // namespace

namespace {

// Started from a terminal (standard input a terminal, here the pseudo-terminal of script(1)),
// the dialogue is in the window too: the window is up in text mode, before any answer.
TEST_F(ConsoleWindowSession, AStartFromATerminalUsesTheWindow) {
  if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "needs script(1)";
  const fs::path dir = Folder("terminal");
  const fs::path old_dir = fs::current_path();
  fs::current_path(dir);
  Child script;
  std::string reason;
  const bool started = script.Start({"/usr/bin/script", "-qfec", VEK_PROGRAM, "/dev/null"},
                                    {"VEK_VIDEO", "VEK_SCRIPT", "VEK_CONSOLE", "VEK_LOG"}, reason);
  fs::current_path(old_dir);
  ASSERT_TRUE(started) << reason;
  std::vector<unsigned long> windows;
  for (int i = 0; i < 100 && windows.empty(); ++i) {
    std::this_thread::sleep_for(100ms);
    windows = window_test::VisibleSuiteWindows();
  }
  ASSERT_EQ(windows.size(), 1u) << script.Errors();
  EXPECT_EQ(window_test::WindowName(windows.front()), "vek");
  // Closing it is the end of input at the first question.
  ASSERT_TRUE(window_test::AskToClose(windows.front()));
  EXPECT_EQ(script.Finish(10s), 1) << script.Errors();
}

}  // namespace

namespace {

// The save fails in the window (the model's folder takes no file): the line says why and the
// question comes again; the window closed while it waits, the model goes to the recovery files
// in the user's state folder, and the program ends with the save's error number.
TEST_F(ConsoleWindowSession, AFailedSaveAsksAgainAndTheCloseKeepsTheModel) {
  const fs::path side = Folder("failed-save");
  const fs::path dir = side / "models";
  fs::create_directories(dir);
  bool mounted = false;
  if (geteuid() == 0) {
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs " + dir.string() + " 2>/dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "cannot mount a tmpfs";
    mounted = true;
  }
  const std::vector<std::uint8_t> model = testsupport::ModelBytes({{1, 2, 3}}, {});
  testsupport::WriteModel(dir / "box.gis", model);
  const std::string read_only = "mount -o remount,ro " + dir.string();
  ASSERT_EQ(mounted ? std::system(read_only.c_str()) : chmod(dir.c_str(), 0555), 0);
  Child vek;
  window_test::Geometry window;
  ASSERT_NO_FATAL_FAILURE(StartInFolder(
      vek, dir, {{"VEK_SCALE", "2"}, {"XDG_STATE_HOME", (side / "state").string()}}, window));
  Focus();
  ASSERT_NO_FATAL_FAILURE(Answer("box"));
  ASSERT_TRUE(WaitForTitle("vek - box.gis"));
  std::this_thread::sleep_for(500ms);
  Tool({"xdotool", "key", "2"});  // quit: the save dialog
  std::this_thread::sleep_for(1s);
  ASSERT_NO_FATAL_FAILURE(Answer(""));
  std::this_thread::sleep_for(500ms);
  const std::vector<std::string> rows = ShownText(window);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "Runtime error 5: file access denied: box.gis");
  EXPECT_EQ(rows[1], "Enter the output base file name, i.e. without the 's.VEK' extension:");
  ASSERT_TRUE(window_test::AskToClose(window_));
  EXPECT_EQ(vek.Finish(20s), 5) << vek.Errors();
  EXPECT_NE(vek.Errors().find("The model is kept in " + (side / "state" / "vek").string()),
            std::string::npos)
      << vek.Errors();
  EXPECT_EQ(testsupport::ReadBytes(dir / "box.gis"), model);
  std::size_t kept = 0;
  for (const auto& e : fs::directory_iterator(side / "state" / "vek")) {
    kept += e.path().string().ends_with(".rec.gis") && testsupport::ReadBytes(e.path()) == model;
  }
  EXPECT_EQ(kept, 1u);
  if (mounted) {
    const std::string umount = "umount " + dir.string();
    EXPECT_EQ(std::system(umount.c_str()), 0);
  }
}

}  // namespace

namespace {

// A model whose view list names a view image that is not there: the line that says so stays
// on the text screen, under "Press a key to go on.", until a key; only then the graphics mode.
TEST_F(ConsoleWindowSession, TheLineAboutAMissingViewImageWaitsForAKey) {
  const fs::path dir = Folder("held");
  const std::vector<std::uint8_t> model = testsupport::ModelBytes({{1, 2, 3}}, {});
  testsupport::WriteText(dir / "box.gis", std::string(model.begin(), model.end()));
  testsupport::WriteText(dir / "box.img", "\r\ngone\r\n\r\n\r\n");
  Child vek;
  window_test::Geometry window;
  ASSERT_NO_FATAL_FAILURE(
      StartInFolder(vek, dir, {{"VEK_SCALE", "2"}, {"VEK_LOG", (dir / "events.log").string()}},
                    window, {"VEK_VIDEO", "VEK_SCRIPT", "VEK_CONSOLE"}));
  Focus();
  ASSERT_NO_FATAL_FAILURE(Answer("box"));
  std::this_thread::sleep_for(1500ms);
  const std::vector<std::string> rows = ShownText(window);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[4], "Enter the base file name, i.e. without the '.VEK' extension: box");
  EXPECT_EQ(rows[5], "1");
  EXPECT_EQ(rows[6], "0");
  EXPECT_EQ(rows[7], "box.img");
  EXPECT_EQ(rows[8].rfind("The view image gone.gis of the front view cannot be read", 0), 0u)
      << rows[8];
  // The line is longer than a row; the last line written is the question.
  EXPECT_EQ(rows[10], "Press a key to go on.");
  EXPECT_EQ(rows[11], "");
  EXPECT_EQ(testsupport::ReadText(dir / "events.log").find("mode 13h"), std::string::npos);

  Tool({"xdotool", "key", "space"});
  std::this_thread::sleep_for(1s);
  EXPECT_NE(testsupport::ReadText(dir / "events.log").find("mode 13h"), std::string::npos);
  Tool({"xdotool", "key", "2"});
  std::this_thread::sleep_for(500ms);
  Tool({"xdotool", "key", "Return"});
  EXPECT_EQ(vek.Finish(20s), 0) << vek.Errors();
  EXPECT_EQ(testsupport::ReadBytes(dir / "box.gis"), model);
}

}  // namespace
