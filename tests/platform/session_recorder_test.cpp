// Recording a session: the lines written for the hand's input at each poll, and that the script
// they make puts every input back at the poll it came at.
#include "platform/session_recorder.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/platform.h"
#include "platform/script.h"
#include "tests/support/run_program.h"

namespace {

using Kind = platform::ScriptCommand::Kind;

TEST(SessionRecorder, WritesTheInputOfEachPollAndReplaysItAtThatPoll) {
  const auto path = testsupport::FreshFolder() / "session.txt";
  {
    platform::SessionRecorder r;
    std::string why;
    ASSERT_TRUE(r.Open(path.string(), "vek", true, why)) << why;
    r.Move(0, 5, 6);
    r.Move(0, 7, 8);  // only the last position of a poll counts
    r.EndPoll();
    r.Move(3, 7, 8);  // no move at all
    r.EndPoll();
    r.Move(10, 150, 50);
    r.Button(10, 0, true);
    r.Button(10, 2, true);  // the middle button: nothing reads it
    r.EndPoll();
    for (char key : std::string("a #\rc")) r.Key(25, key);
    r.EndPoll();
    // Backspace, Escape, Tab, a backslash, a control key and a blank at the end of the line.
    for (char key : std::string("d\b\x1b\t\\\x01 ")) r.Key(26, key);
    r.EndPoll();
    r.Note(30, "typed in the terminal: box");
    r.Button(40, 0, false);
    r.Shot(40, "vek0001.png");
    r.Close(40);
    r.EndPoll();
    r.Finish(55, 0);
  }
  const std::string recorded = testsupport::ReadText(path);
  // Every wait says when it was over, in seconds since the recording began, never going back;
  // the times are the clock's, so only their form is checked here.
  const std::regex until(R"( until ([0-9]+)\.([0-9]{3})\n)");
  long long last_ms = 0;
  int times = 0;
  for (auto m = std::sregex_iterator(recorded.begin(), recorded.end(), until);
       m != std::sregex_iterator(); ++m, ++times) {
    const long long ms = std::stoll((*m)[1]) * 1000 + std::stoll((*m)[2]);
    EXPECT_GE(ms, last_ms);
    last_ms = ms;
  }
  EXPECT_EQ(times, 6) << recorded;
  const std::string text = std::regex_replace(recorded, until, "\n");
  const std::string body =
      "move 7 8\n"
      "wait 10\nmove 150 50\ndown left\n"
      "wait 15\ntype a #\\nc\n"
      "wait 1\ntype d\\b\\e\\t\\\\\\x01\\x20\n"
      "wait 4\n# typed in the terminal: box\n"
      "wait 10\nup left\nshot vek0001.png\nclose\n"
      "wait 15\n# the program ended here with exit code 0\n";
  ASSERT_GE(text.size(), body.size());
  EXPECT_EQ(text.substr(text.size() - body.size()), body);
  EXPECT_EQ(text.rfind("# ", 0), 0u) << "opens with comments";
  EXPECT_NE(text.find("VEK_CONSOLE=window VEK_SCRIPT="), std::string::npos) << text;

  platform::Script s;
  std::string error;
  ASSERT_TRUE(platform::ParseScript(recorded, "session.txt", s, error)) << error;
  EXPECT_EQ(s.pace.size(), 6u);
  struct Expected {
    Kind kind;
    std::uint64_t at;
    std::string text;
  };
  const Expected expected[] = {
      {Kind::kMove, 0, ""},
      {Kind::kMove, 10, ""},
      {Kind::kDown, 10, ""},
      {Kind::kType, 25, "a #\rc"},
      {Kind::kType, 26, "d\b\x1b\t\\\x01 "},
      {Kind::kUp, 40, ""},
      {Kind::kShot, 40, "vek0001.png"},
      {Kind::kClose, 40, ""},
  };
  ASSERT_EQ(s.commands.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(s.commands[i].kind, expected[i].kind) << i;
    EXPECT_EQ(s.commands[i].at, expected[i].at) << i;
    if (expected[i].kind == Kind::kType || expected[i].kind == Kind::kShot) {
      EXPECT_EQ(s.commands[i].text, expected[i].text) << i;
    }
  }
  EXPECT_EQ(s.commands[1].x, 150);
  EXPECT_EQ(s.commands[1].y, 50);
  EXPECT_EQ(s.end_time, 55u);
}

TEST(SessionRecorder, LongPausesSplitIntoWaitsAScriptTakes) {
  const auto path = testsupport::FreshFolder() / "session.txt";
  {
    platform::SessionRecorder r;
    std::string why;
    ASSERT_TRUE(r.Open(path.string(), "vek", false, why)) << why;
    r.Key(250'000'007, 'x');
    r.EndPoll();
  }
  platform::Script s;
  std::string error;
  ASSERT_TRUE(platform::ParseScript(testsupport::ReadText(path), "s", s, error)) << error;
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].at, 250'000'007u);
}

TEST(SessionRecorder, RecordingWhileAScriptReplaysIsRefused) {
  platform::Options o;
  o.headless = true;
  o.script_text = "wait 5\n";
  o.record_path = (testsupport::FreshFolder() / "session.txt").string();
  std::string why;
  EXPECT_FALSE(platform::Start(o, why));
  EXPECT_NE(why.find("cannot be recorded"), std::string::npos) << why;
  platform::Shutdown();

  o.script_text.clear();
  o.record_path = "/nonexistent-folder/session.txt";
  EXPECT_FALSE(platform::Start(o, why));
  EXPECT_NE(why.find("/nonexistent-folder/session.txt"), std::string::npos) << why;
  platform::Shutdown();
}

}  // namespace
