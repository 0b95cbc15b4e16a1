// A program of the suite run in-process by RunCommand: its exit returns to the parent with its
// code, the parent's mode, DAC and video memory come back, the text screen keeps what the child
// wrote, the log has the child's lines, and a child with a script of its own keeps the parent's
// keys apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/headless_machine.h"
#include "tests/support/run_program.h"

namespace {

int FailingInGraphicsMode() {
  platform::SetVideoMode(platform::kGraphicsMode);
  platform::VideoMemory()[0] = 9;
  platform::DacWrite(9, 1, 2, 3);
  platform::ConsoleWriteLine("written in graphics mode");
  platform::Exit(7);
}

int KeyReader() {
  std::string keys(1, platform::ReadKey());
  while (platform::KeyWaiting()) keys.push_back(platform::ReadKey());
  platform::ConsoleWriteLine("child read " + keys);
  return 0;
}

int HandOverReader() {
  const auto handed = platform::HandedOver();
  std::string text = handed ? "handed " + std::string(handed->begin(), handed->end())
                            : std::string("nothing handed");
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  platform::ConsoleWriteLine(text);
  return 0;
}

std::string Row(int r) {
  std::string text;
  for (int c = 0; c < platform::kTextColumns; ++c) {
    text.push_back(static_cast<char>(platform::TextScreenNow().At(c, r).character));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

platform::Options WindowConsole() {
  platform::Options o;
  o.window_console = true;
  return o;
}

TEST(LinkedProgram, ExitReturnsToTheParentWithItsStateBack) {
  testsupport::HeadlessMachine machine(WindowConsole());
  platform::AddProgram("failing", &FailingInGraphicsMode);
  platform::ConsoleWriteLine("parent");
  const platform::DacEntry dac1 = platform::DacRead(9);
  platform::VideoMemory()[0] = 4;
  EXPECT_EQ(platform::RunCommand("/C Failing.EXE"), 7);
  EXPECT_EQ(platform::GetVideoMode(), platform::kTextMode);
  EXPECT_EQ(platform::DacRead(9), dac1);
  EXPECT_EQ(platform::VideoMemory()[0], 4);
  // The child's mode set cleared the screen; what it wrote afterwards shows now.
  EXPECT_EQ(Row(0), "written in graphics mode");
  const std::vector<std::string> want = {"run /C Failing.EXE", "mode 13h", "exit 7"};
  EXPECT_EQ(platform::EventLines(), want);
  // A program not linked in is looked for as an executable, and not found.
  EXPECT_EQ(platform::RunCommand("/C nosuchprogram.exe"), -1);
}

TEST(LinkedProgram, SharesTheKeyboardOrHasItsOwnScript) {
  const std::filesystem::path dir = testsupport::FreshFolder();
  {
    testsupport::HeadlessMachine machine(WindowConsole());
    platform::AddProgram("reader", &KeyReader);
    platform::PushKeys("ab");
    EXPECT_EQ(platform::RunCommand("/C reader"), 0);
    EXPECT_EQ(Row(0), "child read ab");  // typed ahead for the child: it takes them
    EXPECT_FALSE(platform::KeyWaiting());
  }
  {
    testsupport::WriteText(dir / "reader.txt", "wait 5\ntype xy\n");
    setenv("READER_SCRIPT", (dir / "reader.txt").c_str(), 1);
    testsupport::HeadlessMachine machine(WindowConsole());
    platform::AddProgram("reader", &KeyReader);
    platform::PushKeys("p");
    const std::uint64_t polls = platform::PollCount();
    EXPECT_EQ(platform::RunCommand("/C reader"), 0);
    unsetenv("READER_SCRIPT");
    EXPECT_EQ(Row(0), "child read xy");
    EXPECT_EQ(platform::PollCount(), polls);  // the parent's script time stands
    ASSERT_TRUE(platform::KeyWaiting());
    EXPECT_EQ(platform::ReadKey(), 'p');
  }
}

// Each run gets its own hand-over: in memory in-process, a file of that run only for a program
// started on its own; nothing of it is left in the folder.
TEST(LinkedProgram, AHandOverReachesOnlyItsOwnRun) {
  const std::filesystem::path dir = testsupport::FreshFolder();
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    testsupport::HeadlessMachine machine(WindowConsole());
    platform::AddProgram("reader", &HandOverReader);
    const std::string names = "a.gis\r\na.gif\r\n";
    EXPECT_EQ(platform::RunCommandHandingOver(
                  "/C reader",
                  std::span(reinterpret_cast<const std::uint8_t*>(names.data()), names.size())),
              0);
    EXPECT_EQ(Row(0), "handed a.gis  a.gif");
    EXPECT_EQ(platform::RunCommand("/C reader"), 0);  // the next run was handed nothing
    EXPECT_EQ(Row(1), "nothing handed");
    EXPECT_FALSE(platform::HandedOver());  // nor the program itself

    setenv("VEK_VIDEO", "headless", 1);
    EXPECT_EQ(platform::RunCommandHandingOver(
                  "/C ChildProbe.exe",
                  std::span(reinterpret_cast<const std::uint8_t*>(names.data()), names.size())),
              7);
    EXPECT_EQ(testsupport::ReadText(dir / "child.txt"), "handed a.gis\r\na.gif\r\n");
    EXPECT_EQ(platform::RunCommand("/C ChildProbe.exe"), 7);
    EXPECT_EQ(testsupport::ReadText(dir / "child.txt"), "");
    unsetenv("VEK_VIDEO");
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    left.push_back(e.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"child.txt"});
  std::filesystem::current_path(old);
}

}  // namespace
