// The manual never goes stale: each session script of docs/sessions is replayed headless as
// scripts/docs replays it, and every screenshot it takes must be, pixel for pixel, the picture
// in docs/pictures (stored three times larger, each screen pixel a 3×3 block). The pictures are
// the programs' own output, so this shows that the manual matches the programs, not that their
// drawing is right: the drawing tests elsewhere do that.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_read.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDocs = DOCS_DIR;

std::vector<std::string> SessionNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kDocs / "sessions")) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file names of the script's shot lines, in order.
std::vector<std::string> Shots(const fs::path& script) {
  std::vector<std::string> shots;
  std::istringstream in(testsupport::ReadText(script));
  std::string line;
  const std::regex shot(R"(^\s*shot\s+(\S+))");
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, shot)) shots.push_back(m[1]);
  }
  return shots;
}

class ManualSession : public testing::TestWithParam<std::string> {};

TEST_P(ManualSession, DrawsThePicturesTheManualShows) {
  const fs::path script = kDocs / "sessions" / (GetParam() + ".script");
  const fs::path dir = testsupport::FreshFolder();
  // The session's folder holds what the sessions work on: the files of docs/sessions beside the
  // scripts (pictures to cut) and the sample model; the font and icons are found beside vek.
  for (const auto& entry : fs::directory_iterator(kDocs / "sessions")) {
    const auto ext = entry.path().extension();
    if (ext != ".script" && ext != ".sh") {
      fs::copy_file(entry.path(), dir / entry.path().filename());
    }
  }
  const fs::path bin = fs::path(VEK_PROGRAM).parent_path();
  for (const char* sample : {"vek.gis", "vek.img"}) fs::copy_file(bin / sample, dir / sample);
  const auto result = testsupport::RunProgram(
      VEK_PROGRAM, dir,
      {{"VEK_VIDEO", "headless"}, {"VEK_CONSOLE", "window"}, {"VEK_SCRIPT", script.string()}});
  EXPECT_EQ(result.exit_code, 0) << result.err;

  const auto shots = Shots(script);
  ASSERT_FALSE(shots.empty());
  for (const std::string& shot : shots) {
    SCOPED_TRACE(shot);
    int w = 0, h = 0, pw = 0, ph = 0;
    std::vector<std::uint8_t> fresh, picture;
    ASSERT_TRUE(testsupport::ReadPngRgb(dir / shot, w, h, fresh));
    ASSERT_TRUE(testsupport::ReadPngRgb(kDocs / "pictures" / shot, pw, ph, picture))
        << "run scripts/docs";
    ASSERT_EQ(pw, 3 * w);
    ASSERT_EQ(ph, 3 * h);
    int differing = 0;
    for (int y = 0; y < ph; ++y) {
      for (int x = 0; x < pw; ++x) {
        const std::size_t p = (static_cast<std::size_t>(y) * pw + x) * 3;
        const std::size_t f = (static_cast<std::size_t>(y / 3) * w + x / 3) * 3;
        if (!std::equal(&picture[p], &picture[p] + 3, &fresh[f])) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "the programs draw this picture differently now: run scripts/docs";
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, ManualSession, testing::ValuesIn(SessionNames()));

// Every picture the manual and the README show from docs/pictures is one a session makes.
TEST(ManualPictures, EveryPictureShownComesFromASession) {
  std::set<std::string> made;
  for (const std::string& name : SessionNames()) {
    for (const std::string& shot : Shots(kDocs / "sessions" / (name + ".script")))
      made.insert(shot);
  }
  const std::regex picture(R"(\]\((?:docs/)?pictures/([^)]+)\))");
  for (const fs::path& doc : {kDocs / "manual.md", kDocs / ".." / "README.md"}) {
    const std::string text = testsupport::ReadText(doc);
    for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it) {
      EXPECT_TRUE(made.count((*it)[1]))
          << doc.filename() << " shows " << (*it)[1] << ", which no session script makes";
    }
  }
}

}  // namespace
