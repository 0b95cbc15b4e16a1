// Closing the modeller's window takes the quit path: the save dialog runs and the model is saved,
// under the base name when no answer comes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "tests/window/x_close.h"
#include "tests/window/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using window_test::Child;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(VekWindow, ClosingTheWindowSavesTheModel) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
  const fs::path dir = fs::path(::testing::TempDir()) / "vek-close-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string model("\x01\x05\x06\x07\x00", 5);
  { std::ofstream(dir / "box.gis", std::ios::binary) << model; }
  { std::ofstream(dir / "box.img", std::ios::binary) << "\r\n\r\n\r\n\r\n"; }
  const fs::path old_dir = fs::current_path();
  fs::current_path(dir);  // the child starts in the test's folder

  Child vek;
  std::string reason;
  const bool started = vek.Start({VEK_PROGRAM}, {"VEK_VIDEO", "VEK_SCRIPT", "VEK_LOG"}, reason);
  fs::current_path(old_dir);
  ASSERT_TRUE(started) << reason;
  ASSERT_TRUE(vek.Send("box"));
  const auto window = window_test::FindVisibleWindow(vek.pid(), 10s);
  ASSERT_TRUE(window.has_value()) << "no window: " << vek.Errors();
  ASSERT_TRUE(window_test::AskToClose(window->window));
  // The save prompt comes; no answer (the end of input) saves under the base name.
  EXPECT_EQ(vek.Finish(20s), 0) << vek.Errors();
  EXPECT_EQ(Read(dir / "box.gis"), model);
  EXPECT_TRUE(fs::exists(dir / "box.rwx"));
}

// The sample model spins in the viewer at a fixed pace (a render pass takes at least 1/35 s in
// the window), so the demo uses a part of a core, not all of it; closing the window ends it.
TEST(VekWindow, DemoSpinsAtAPaceAndEndsWhenClosed) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs an X display (xvfb-run)";
  const fs::path dir = fs::path(::testing::TempDir()) / "vek-demo-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path old_dir = fs::current_path();
  fs::current_path(dir);
  setenv("VEK_SCALE", "2", 1);
  Child vek;
  std::string reason;
  const bool started = vek.Start({VEK_PROGRAM}, {"VEK_VIDEO", "VEK_SCRIPT", "VEK_LOG"}, reason);
  unsetenv("VEK_SCALE");
  fs::current_path(old_dir);
  ASSERT_TRUE(started) << reason;
  ASSERT_TRUE(vek.Send("DEMO"));
  const auto window = window_test::FindVisibleWindow(vek.pid(), 10s);
  ASSERT_TRUE(window.has_value()) << "no window: " << vek.Errors();
  std::this_thread::sleep_for(500ms);
  const double cpu_before = window_test::CpuSeconds(vek.pid());
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(3s);
  const double cpu = window_test::CpuSeconds(vek.pid()) - cpu_before;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "demo: " << 100 * cpu / wall << "% of one core\n";
  EXPECT_LT(cpu / wall, 0.5);  // an unpaced spin takes the whole core
  ASSERT_TRUE(window_test::AskToClose(window->window));
  EXPECT_EQ(vek.Finish(20s), 0) << vek.Errors();
  EXPECT_FALSE(fs::exists(dir / "vek.gis"));  // the demo saves nothing
}

}  // namespace
