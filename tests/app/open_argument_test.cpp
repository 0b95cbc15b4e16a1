// vek MODEL: the model named on the command line opens as if its name had been typed, in its
// own folder; a name that cannot be opened says so and the question is asked as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadText;
using testsupport::RunResult;
using testsupport::WriteText;

const std::string kBox = testsupport::kBoxModelText;
const std::string kPrompt = "Enter the base file name, i.e. without the '.VEK' extension: ";

// A folder "models" holding the model "box" with a picture, and an empty folder "elsewhere".
fs::path Models() {
  const fs::path dir = FreshFolder();
  fs::create_directories(dir / "models");
  fs::create_directories(dir / "elsewhere");
  WriteText(dir / "models" / "box.gis", kBox);
  WriteText(dir / "models" / "box.img", "\r\npic\r\n\r\n\r\n");
  WriteText(dir / "models" / "pic.gis", testsupport::GreyViewImage(7));
  return dir;
}

// Quits at once and answers the save dialog with the model's own name.
RunResult RunVek(const fs::path& dir, const fs::path& cwd, const std::vector<std::string>& args,
                 const std::string& input = "\n") {
  return testsupport::RunVekIn(
      dir,
      {.script = testsupport::QuitKey(), .input = input, .log = false, .cwd = cwd, .args = args});
}

TEST(OpenArgument, TheNamedModelOpensInItsFolder) {
  struct Case {
    std::string name;
    std::string cwd;  // under the test's folder
    std::string argument;
  };
  const std::vector<Case> cases = {
      {"file name", "models", "box.gis"},  {"base name", "models", "box"},
      {"other case", "models", "BOX.GIS"}, {"relative path", "elsewhere", "../models/box.gis"},
      {"absolute path", "elsewhere", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = Models();
    const std::string argument =
        c.argument.empty() ? (dir / "models" / "box.gis").string() : c.argument;
    const RunResult r = RunVek(dir, dir / c.cwd, {argument});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string base = c.name == "other case" ? "BOX" : "box";
    // Shown as if typed; the model and its picture are read from the model's folder.
    EXPECT_NE(r.out.find(kPrompt + base + "\n3\n1\n" + base + ".img\n"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("cannot be"), std::string::npos) << r.out;
    // The save (an empty answer keeps the name) lands in the model's folder too.
    EXPECT_EQ(ReadText(dir / "models" / "box.gis"), kBox);
    EXPECT_TRUE(fs::exists(dir / "models" / (base + ".rwx")));
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  }
}

TEST(OpenArgument, AModelThatCannotBeOpenedFallsBackToTheQuestion) {
  struct Case {
    std::string argument;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"gone.gis", "file not found"},
      {"nowhere/box.gis", "path not found"},
      {"box.img", "file not found"},  // the view list is not a model: box.img.gis
      {"", "no model name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const fs::path dir = Models();
    const RunResult r = RunVek(dir, dir / "models", {c.argument}, "box\n\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string line =
        "The model " + c.argument + " cannot be opened (" + c.reason + "): please give its name.\n";
    // One line, then the question as usual, whose answer opens the model in the working folder.
    EXPECT_NE(r.out.find(line + kPrompt + "3\n1\nbox.img\n"), std::string::npos) << r.out;
  }
}

TEST(OpenArgument, TheSampleALongNameAndNoSecondArgument) {
  const fs::path dir = Models();
  RunResult r = RunVek(dir, dir / "elsewhere", {"DEMO"}, "");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find(kPrompt + "DEMO\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));  // the demo saves nothing

  // A name longer than a typed answer keeps (the save dialog writes such names) stays whole.
  WriteText(dir / "models" / "spaceship.gis", kBox);
  r = RunVek(dir, dir / "elsewhere", {(dir / "models" / "spaceship.gis").string()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find(kPrompt + "spaceship\n3\n1\nspaceship.img\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir / "models" / "spaceship.rwx"));

  r = RunVek(dir, dir / "models", {"box.gis", "pic.gis"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "usage: vek [MODEL]\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
