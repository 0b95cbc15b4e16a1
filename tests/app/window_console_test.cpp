// The console on the text screen, headless: a whole new-model session typed through the script
// (the name, pictures for two views cut by picgrab in the same machine, a point, the save
// dialog) against the same answers given to the terminal console on standard input. The text
// screen at every prompt shows what the terminal printed since the screen was last cleared,
// with the answers echoed; the files and the event log are the same byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/text_shot.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::ReadText;
using testsupport::WriteText;

// The answers in the order the dialogue asks: model name (empty: a new one), its new name, the
// front picture, picgrab's question about it (a GIF89a file), the left, right and above
// pictures, and the save dialog's output name.
const std::vector<std::string> kAnswers = {"", "car", "frontpicture1", "Y", "lp", "", "", "out"};
// Where each of those prompts ends in the terminal's output, searched for in turn.
const std::vector<std::string> kPromptEnds = {
    "extension: ",   "long:",         "press enter: ", "(Y/N)?",
    "press enter: ", "press enter: ", "press enter: ", "extension: "};

// The point tool (page 1, first cell), a point in the front and above panes, the quit key.
const std::string kGraphicsPart = testsupport::kScriptStart + testsupport::PageTool(1, 1) +
                                  testsupport::Left(150, 120) + testsupport::Right(160, 30) +
                                  testsupport::QuitKey();
const std::string kPicgrabKeys = testsupport::kPicgrabSquare;

fs::path SessionFolder(const std::string& name) {
  const fs::path dir = testsupport::FreshFolder(name);
  const fs::path data = fs::path(IMPORT_TEST_DATA);
  // The front picture as a GIF89a file, which picgrab asks about before it decodes it.
  std::vector<std::uint8_t> front = ReadBytes(data / "picture.gif");
  front.at(4) = '9';
  WriteText(dir / "frontpicture1.gif", std::string(front.begin(), front.end()));
  fs::copy_file(data / "sixteen.gif", dir / "lp.gif");
  return dir;
}

testsupport::RunResult RunVek(const fs::path& dir, const std::string& script,
                              const std::string& console, const std::string& input) {
  return testsupport::RunVekIn(dir, {.script = script,
                                     .input = input,
                                     .picgrab = console == "terminal",
                                     .env = {{"VEK_CONSOLE", console}}});
}

// The rows a text screen shows for text written since its last clear, blanks at their ends
// dropped (no line here is 80 characters long or more, and no screen holds more than 25 rows).
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    rows.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  rows.push_back(text.substr(start));
  for (std::string& r : rows) {
    EXPECT_LT(r.size(), 80u) << r;
    r.erase(r.find_last_not_of(' ') + 1);
  }
  EXPECT_LE(rows.size(), 25u);
  rows.resize(25);
  return rows;
}

TEST(WindowConsole, NewModelSessionTypedInTheScriptMatchesTheTerminalConsole) {
  // The terminal console: answers on standard input, picgrab's key from its own script.
  const fs::path term = SessionFolder("terminal");
  WriteText(term / "picgrab.txt", kPicgrabKeys);
  std::string input;
  for (const std::string& a : kAnswers) input += a + "\n";
  const auto t = RunVek(term, kGraphicsPart, "terminal", input);
  ASSERT_EQ(t.exit_code, 0) << t.err;

  // The window console: every key from vek's one script, a shot of the text screen as each
  // prompt waits for its answer.
  const fs::path win = SessionFolder("window");
  const std::string shot = "wait 10\nshot ";
  const std::string script = "shot s0.png\ntype \\n\n" + shot + "s1.png\ntype car\\n\n" + shot +
                             "s2.png\ntype frontpicture1\\n\n" + shot + "s3.png\ntype Y\\n\n" +
                             kPicgrabKeys + shot + "s4.png\ntype lp\\n\n" + kPicgrabKeys + shot +
                             "s5.png\ntype \\n\n" + shot + "s6.png\ntype \\n\nwait 1\n" +
                             kGraphicsPart + "wait 100\nshot s7.png\ntype out\\n\n";
  const auto w = RunVek(win, script, "window", "");
  ASSERT_EQ(w.exit_code, 0) << w.err;
  EXPECT_EQ(w.out, "");  // nothing went to the terminal
  EXPECT_EQ(w.err, t.err);

  // The terminal's output with the answers put in after their prompts: what the text screen
  // was given, in order. A mode set clears the screen: picgrab's (once its question is
  // answered, or after the decoder's "FName NAME.gif" line) and vek's graphics set-up (after
  // the view list's name).
  std::string transcript = t.out;
  std::vector<std::size_t> answer_at;
  std::size_t from = 0;
  for (std::size_t i = 0; i < kAnswers.size(); ++i) {
    const std::size_t end = transcript.find(kPromptEnds[i], from);
    ASSERT_NE(end, std::string::npos) << kPromptEnds[i] << " in\n" << transcript;
    const std::size_t at = end + kPromptEnds[i].size();
    answer_at.push_back(at);
    transcript.insert(at, kAnswers[i] + "\n");
    from = at + kAnswers[i].size() + 1;
  }
  const std::vector<std::string> clears = {"(Y/N)?Y\n", "FName lp.gif\n", "car.img\n"};
  const std::vector<std::uint8_t> font = testsupport::TextFont();
  for (std::size_t i = 0; i < kAnswers.size(); ++i) {
    SCOPED_TRACE("at prompt " + std::to_string(i));
    const std::string before = transcript.substr(0, answer_at[i]);
    std::size_t screen_start = 0;
    for (const std::string& c : clears) {
      const std::size_t at = before.find(c);
      if (at != std::string::npos) screen_start = std::max(screen_start, at + c.size());
    }
    const std::vector<std::string> shown =
        testsupport::ReadTextShot(win / ("s" + std::to_string(i) + ".png"), font);
    EXPECT_EQ(shown, Rows(before.substr(screen_start)));
  }

  // The same files, byte for byte, and the same events.
  for (const char* file :
       {"car.gis", "car.img", "frontpicture1.gis", "lp.gis", "out.gis", "out.rwx"}) {
    EXPECT_TRUE(fs::exists(win / file)) << file;
    EXPECT_EQ(ReadBytes(win / file), ReadBytes(term / file)) << file;
  }
  EXPECT_EQ(ReadText(win / "events.log"), ReadText(term / "events.log"));
  EXPECT_NE(ReadText(win / "events.log").find("run /C picgrab.exe\nmode 13h\n"), std::string::npos);
  // The point was placed.
  EXPECT_EQ(ReadBytes(win / "out.gis").at(0), 1);
}

}  // namespace
