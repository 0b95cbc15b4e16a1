// Session scripts: parsing, timing by polls, input replay, shots and the end of a script.
#include "platform/script.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/format_script.h"

namespace {

using Kind = platform::ScriptCommand::Kind;

TEST(ParseScript, MalformedLinesNameTheFileAndTheLine) {
  const char* bad[] = {
      "move 10",
      "move 320 0",
      "move 0 200",
      "move -1 5",
      "move a b",
      "down middle",
      "click",
      "up left now",
      "wait",
      "wait -5",
      "wait 10ms",
      "shot",
      "shot a b",
      "jump 1 2",
      "Move 1 2",
      "type a\\",
      "type \\q",
      "type \\x4",
      "type \\xg0",
      "close now",
      // The recorded time of a wait: seconds to the millisecond, never going back.
      "wait 5 until",
      "wait 5 at 1.5",
      "wait 5 until 1.",
      "wait 5 until 1.2345",
      "wait 5 until -1",
      "wait 5 until 1.5s",
      "wait 5 until 0.5",
      "wait 5 until x",
  };
  for (const char* line : bad) {
    platform::Script s;
    std::string error;
    EXPECT_FALSE(platform::ParseScript(std::string("# comment\n\nwait 5 until 0.6\n") + line + "\n",
                                       "session.txt", s, error))
        << line;
    EXPECT_EQ(error.rfind("session.txt line 4: ", 0), 0u) << error;
  }
}

TEST(ParseScript, AnErrorQuotesAtMostEightyCharactersOfTheLineShownSafely) {
  struct Case {
    std::string line;
    std::string error;
  };
  const std::string long_word(10 << 20, 'x');  // a 10 MB line
  const std::vector<Case> cases = {
      {"bogus", "s line 1: unknown command: bogus"},
      {long_word, "s line 1: unknown command: " + std::string(80, 'x') + "..."},
      {"\x1b]0;owned\x07", "s line 1: unknown command: ^[]0;owned^G"},
  };
  for (const Case& c : cases) {
    platform::Script s;
    std::string error;
    EXPECT_FALSE(platform::ParseScript(c.line + "\n", "s", s, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ParseScript, TimesCountClicksAndWaits) {
  platform::Script s;
  std::string error;
  ASSERT_TRUE(
      platform::ParseScript("move 5 6   # trailing comment\r\n"
                            "click left\n"
                            "wait 20\n"
                            "  down right\n"
                            "type a #b c\n"
                            "type\n"
                            "up right\n"
                            "shot out.png\n"
                            "close\n"
                            "wait 7\n",
                            "s", s, error))
      << error;
  ASSERT_EQ(s.commands.size(), 9u);
  struct Expected {
    Kind kind;
    std::uint64_t at;
  };
  const Expected expected[] = {{Kind::kMove, 0},  {Kind::kDown, 0},  {Kind::kUp, 50},
                               {Kind::kDown, 70}, {Kind::kType, 70}, {Kind::kType, 70},
                               {Kind::kUp, 70},   {Kind::kShot, 70}, {Kind::kClose, 70}};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(s.commands[i].kind, expected[i].kind) << i;
    EXPECT_EQ(s.commands[i].at, expected[i].at) << i;
  }
  EXPECT_EQ(s.commands[0].x, 5);
  EXPECT_EQ(s.commands[0].y, 6);
  EXPECT_EQ(s.commands[4].text, "a #b c");  // type keeps its whole text
  EXPECT_EQ(s.commands[5].text, "");
  EXPECT_EQ(s.commands[7].text, "out.png");
  EXPECT_EQ(s.end_time, 77u);
}

// The commands that matter for a replay; the line numbers may differ.
void ExpectSameCommands(const platform::Script& a, const platform::Script& b) {
  ASSERT_EQ(a.commands.size(), b.commands.size());
  for (std::size_t i = 0; i < a.commands.size(); ++i) {
    const platform::ScriptCommand& x = a.commands[i];
    const platform::ScriptCommand& y = b.commands[i];
    EXPECT_EQ(x.kind, y.kind) << i;
    EXPECT_EQ(x.at, y.at) << i;
    EXPECT_EQ(std::tie(x.x, x.y, x.button, x.text), std::tie(y.x, y.y, y.button, y.text)) << i;
  }
  EXPECT_EQ(a.end_time, b.end_time);
}

TEST(ParseScript, EveryKindOfLineEndGivesTheSameScriptAndLineNumbers) {
  const std::vector<std::string> lines = {
      "move 5 6 # to the corner", "click left", "", "type ab c ", "wait 20", "bogus"};
  std::vector<platform::Script> scripts;
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    platform::Script s;
    std::string error;
    EXPECT_FALSE(platform::ParseScript(text, "s", s, error));
    EXPECT_EQ(error, "s line 6: unknown command: bogus");
    text.resize(text.size() - std::string("bogus").size() - end.size());
    ASSERT_TRUE(platform::ParseScript(text, "s", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[3].text, "ab c ");
    EXPECT_EQ(s.commands[3].line, 4);
    scripts.push_back(s);
  }
  ExpectSameCommands(scripts[0], scripts[1]);
  ExpectSameCommands(scripts[0], scripts[2]);
}

TEST(FormatScript, PrintedScriptParsesTheSame) {
  platform::Script s;
  std::string error;
  ASSERT_TRUE(
      platform::ParseScript("wait 3\nmove 319 199\nclick right\ntype  #x \ntype\n"
                            "down left\nwait 9\nup left\nshot a.png\nclose\nwait 4\n",
                            "s", s, error))
      << error;
  platform::Script again;
  ASSERT_TRUE(platform::ParseScript(testsupport::FormatScript(s), "s", again, error)) << error;
  ExpectSameCommands(s, again);
  EXPECT_EQ(again.commands[3].text, " #x ");

  // Keys that need escapes come back as the same keys.
  ASSERT_TRUE(platform::ParseScript("type a\\nb\\\\c\\x7F\\e\\x00\n", "s", s, error)) << error;
  ASSERT_TRUE(platform::ParseScript(testsupport::FormatScript(s), "s", again, error)) << error;
  ExpectSameCommands(s, again);
  EXPECT_EQ(again.commands[0].text, std::string("a\rb\\c\x7f\x1b\0", 8));

  // Gaps longer than one wait line may hold are printed as several.
  ASSERT_TRUE(
      platform::ParseScript("wait 100000000\nwait 100000000\nwait 5\ntype x\n", "s", s, error));
  ASSERT_TRUE(platform::ParseScript(testsupport::FormatScript(s), "s", again, error)) << error;
  ExpectSameCommands(s, again);
}

// A recording's waits say when the hand got there: the polls between two of them share that time
// evenly; before the first the clock runs from poll 0 at 0 ms, after the last it stands. The
// polls themselves count as in any script.
TEST(ParseScript, RecordedTimesPaceThePollsBetweenThem) {
  platform::Script s;
  std::string error;
  ASSERT_TRUE(
      platform::ParseScript("wait 100 until 2\nmove 1 1\nwait 400 until 2.5\n"
                            "wait 0 until 2.75\ntype x\nwait 10\n",
                            "s", s, error))
      << error;
  EXPECT_EQ(s.commands[0].at, 100u);
  EXPECT_EQ(s.commands[1].at, 500u);
  EXPECT_EQ(s.end_time, 510u);
  const std::tuple<std::uint64_t, double> cases[] = {{0, 0.0},      {50, 1000.0},  {100, 2000.0},
                                                     {300, 2250.0}, {500, 2750.0}, {510, 2750.0},
                                                     {9999, 2750.0}};
  std::size_t next = 0;
  for (const auto& [poll, ms] : cases) {
    EXPECT_DOUBLE_EQ(*platform::RecordedTimeAt(s, poll, next), ms) << poll;
  }
  next = 0;
  EXPECT_DOUBLE_EQ(*platform::RecordedTimeAt(s, 300, next), 2250.0) << "asked out of order";
  EXPECT_DOUBLE_EQ(*platform::RecordedTimeAt(s, 50, next), 1000.0) << "asked out of order";

  platform::Script again;
  ASSERT_TRUE(platform::ParseScript(testsupport::FormatScript(s), "s", again, error)) << error;
  ExpectSameCommands(s, again);
  ASSERT_EQ(again.pace.size(), s.pace.size());
  for (std::size_t i = 0; i < s.pace.size(); ++i) {
    EXPECT_EQ(again.pace[i].poll, s.pace[i].poll) << i;
    EXPECT_EQ(again.pace[i].ms, s.pace[i].ms) << i;
  }

  ASSERT_TRUE(platform::ParseScript("wait 5\nmove 1 1\n", "s", s, error)) << error;
  EXPECT_FALSE(platform::RecordedTimeAt(s, 3, next).has_value()) << "a script without times";
}

// Keys that have no character of their own are written as escapes in a type line's text.
TEST(ParseScript, TypeEscapesGiveEnterAndOtherKeys) {
  struct Case {
    const char* line;
    std::string keys;
  };
  const Case cases[] = {
      {"type car\\n", "car\r"},
      {"type \\n", "\r"},
      {"type a\\bb\\e\\t", "a\bb\x1b\t"},
      {"type back\\\\slash", "back\\slash"},
      {"type \\x35\\x0d\\xFF", std::string("5\r\xff")},
      {"type 1 \\n 2", "1 \r 2"},
  };
  for (const Case& c : cases) {
    platform::Script s;
    std::string error;
    ASSERT_TRUE(platform::ParseScript(std::string(c.line) + "\n", "s", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].text, c.keys) << c.line;
  }
}

class Scripted : public ::testing::Test {
 protected:
  void StartWith(const std::string& script) {
    platform::Options o;
    o.headless = true;
    o.script_text = script;
    std::string why;
    ASSERT_TRUE(platform::Start(o, why)) << why;
  }
  void TearDown() override { platform::Shutdown(); }
};

TEST_F(Scripted, ClickHoldsTheButtonFiftyPolls) {
  StartWith("wait 3\nclick left\n");
  ASSERT_TRUE(platform::MouseDriverReset());
  int first_down = 0;
  int downs = 0;
  for (int poll = 1; poll <= 100; ++poll) {
    if (platform::MouseDriverQuery().buttons & 1) {
      if (first_down == 0) first_down = poll;
      ++downs;
    }
  }
  EXPECT_EQ(first_down, 4);  // the first poll is at script time 0, the fourth at time 3
  EXPECT_EQ(downs, 50);
}

TEST_F(Scripted, TypedKeysWaitInTheBufferInOrder) {
  StartWith("type 62\nwait 10\ntype 5\n");
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKey(), '6');
  EXPECT_EQ(platform::ReadKey(), '2');
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKey(), '5');    // ReadKey polls until the key comes
  EXPECT_EQ(platform::PollCount(), 11u);  // the poll at time 10 is the eleventh
}

TEST_F(Scripted, TonesAndDelaysTakeNoScriptTime) {
  StartWith("wait 2\ntype x\n");
  platform::ToneOn(2000);
  platform::Delay(2000);
  platform::ToneOff();
  EXPECT_FALSE(platform::KeyWaiting());  // time 0
  EXPECT_FALSE(platform::KeyWaiting());  // time 1
  EXPECT_TRUE(platform::KeyWaiting());   // time 2
  EXPECT_EQ(platform::VirtualTime(), 2003u);
  EXPECT_EQ(platform::EventLines(), (std::vector<std::string>{"beep 2000 2000"}));
}

TEST_F(Scripted, MovedPointerReadsBackAsTheScreenPixelUnderTheModellersLimits) {
  // The modeller resets in text mode (shifts 3 and 3) and limits the pointer to 0–319 × 0–199.
  StartWith("move 319 199\nwait 1\nmove 1 0\nwait 1\nmove 160 100\n");
  ASSERT_TRUE(platform::MouseDriverReset());
  platform::MouseDriverSetHorizontalLimits(0, 319 << 3);
  platform::MouseDriverSetVerticalLimits(0, 199 << 3);
  const std::pair<int, int> expected[] = {{2552, 1592}, {8, 0}, {1280, 800}};
  for (const auto& [x, y] : expected) {
    const platform::MouseDriverState s = platform::MouseDriverQuery();
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.y, y);
  }
}

// Starts a headless machine on the script, in the graphics mode, and polls the keys 10,006
// times; exits with 0 if the run was not ended first.
void PollPastTheEnd(const char* script) {
  platform::Options o;
  o.headless = true;
  o.script_text = script;
  std::string why;
  platform::Start(o, why);
  platform::SetVideoMode(platform::kGraphicsMode);
  for (int i = 0; i < 10'006; ++i) platform::KeyWaiting();
  std::exit(0);
}

TEST(ScriptEnd, ProgramStillInGraphicsModeEndsAfterTenThousandPolls) {
  EXPECT_EXIT(PollPastTheEnd("wait 5\n"), ::testing::ExitedWithCode(3), "script ended");
  // The script is used up at time 5: the poll at time 10,005 (the 10,006th) ends the run, unless
  // the script still waits.
  EXPECT_EXIT(PollPastTheEnd("wait 10\n"), ::testing::ExitedWithCode(0), "");
}

TEST(ScriptEnd, TextModeDoesNotEndTheRun) {
  platform::Options o;
  o.headless = true;
  std::string why;
  ASSERT_TRUE(platform::Start(o, why));
  for (int i = 0; i < 20'000; ++i) platform::KeyWaiting();
  EXPECT_EQ(platform::PollCount(), 20'000u);
  platform::Shutdown();
}

}  // namespace
