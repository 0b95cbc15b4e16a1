// picgrab in a real window on a JPEG picture: the picture shows fitted to the screen in its
// colours, "+" and "-" (the main keys and the keypad's) pressed with xdotool scale it, the digit
// keys move the frame, and the view image is the one a scripted headless run writes for the
// same keys.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/run_program.h"
#include "tests/window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using window_test::Child;
using window_test::RunTool;

fs::path Folder(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("vek-picgrab-window-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(IMPORT_TEST_DATA) / "colour.jpg", dir / "Photo.JPG");
  testsupport::WriteText(dir / "Temp.TMP", "photo.gis\r\nphoto.gif\r\n");
  return dir;
}

// A key held for 150 ms, as a person presses it.
void Press(const std::string& key) {
  ASSERT_EQ(RunTool({"xdotool", "keydown", key}).exit_code, 0);
  std::this_thread::sleep_for(150ms);
  ASSERT_EQ(RunTool({"xdotool", "keyup", key}).exit_code, 0);
  std::this_thread::sleep_for(150ms);
}

TEST(PicgrabWindow, JpegPictureCutWithTheDigitKeys) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
  const fs::path dir = Folder("window");
  const fs::path old_dir = fs::current_path();
  fs::current_path(dir);
  setenv("VEK_SCALE", "2", 1);
  Child picgrab;
  std::string reason;
  const bool started =
      picgrab.Start({PICGRAB_PROGRAM}, {"VEK_VIDEO", "PICGRAB_SCRIPT", "VEK_LOG"}, reason);
  unsetenv("VEK_SCALE");
  fs::current_path(old_dir);
  ASSERT_TRUE(started) << reason;

  const auto window = window_test::FindVisibleWindow(picgrab.pid(), 10s);
  ASSERT_TRUE(window.has_value()) << "no window: " << picgrab.Errors();
  ASSERT_EQ(window->w, 640);
  ASSERT_EQ(window->h, 480);
  ASSERT_EQ(RunTool({"xdotool", "windowfocus", "--sync", std::to_string(window->window)}).exit_code,
            0);
  std::this_thread::sleep_for(1s);

  // The 400×300 picture fitted to 266×200: inside the beige disc (picture pixel (266, 150),
  // frame pixel (177, 100)) and the dark rectangle ((105, 112), frame pixel (70, 75)), as the
  // 640×480 window shows frame pixels. Fitting and reducing the photograph takes a while in a
  // sanitizer build, so the screen is looked at until the picture is up (or 20 s have gone).
  window_test::XwdImage screen;
  auto shown = [&](int x, int y) {
    return screen.At(window->x + 2 * x + 1, window->y + y * 12 / 5 + 1);
  };
  auto near = [](window_test::Rgb8 c, int r, int g, int b) {
    return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
  };
  window_test::Rgb8 disc{}, box{};
  for (auto until = std::chrono::steady_clock::now() + 20s;;) {
    ASSERT_TRUE(window_test::CaptureScreen(screen, reason)) << reason;
    disc = shown(177, 100);
    box = shown(70, 75);
    if (near(disc, 0xE0, 0xC0, 0x80) || std::chrono::steady_clock::now() > until) break;
    std::this_thread::sleep_for(250ms);
  }
  EXPECT_TRUE(near(disc, 0xE0, 0xC0, 0x80))
      << int(disc.r) << " " << int(disc.g) << " " << int(disc.b);
  EXPECT_TRUE(near(box, 0x20, 0x30, 0x40)) << int(box.r) << " " << int(box.g) << " " << int(box.b);

  for (const char* key :
       {"plus", "KP_Add", "minus", "KP_Subtract", "KP_Add", "6", "6", "6", "2", "2", "5"}) {
    ASSERT_NO_FATAL_FAILURE(Press(key));
  }
  EXPECT_EQ(picgrab.Finish(10s), 0) << picgrab.Errors();
  EXPECT_TRUE(window_test::WaitUntilNoVisibleWindow(picgrab.pid(), 5s));

  const fs::path ref = Folder("reference");
  testsupport::WriteText(ref / "picgrab.txt", "wait 1000\ntype ++--+66622\ntype 5\n");
  const auto r = testsupport::RunProgram(
      PICGRAB_PROGRAM, ref,
      {{"VEK_VIDEO", "headless"}, {"PICGRAB_SCRIPT", (ref / "picgrab.txt").string()}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto cut = testsupport::ReadBytes(dir / "photo.gis");
  EXPECT_EQ(cut.size(), 11282u);
  EXPECT_TRUE(cut == testsupport::ReadBytes(ref / "photo.gis"));
}

}  // namespace
