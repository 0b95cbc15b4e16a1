// The real modeller on files a user may really have: a named pipe where a model or a picture
// should be, a view list edited on Linux or an old Mac, files cut short, and the longest save
// name the file system takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadBytes;
using testsupport::RunResult;
using testsupport::WriteText;
using Bytes = std::vector<std::uint8_t>;

const Bytes kBox = testsupport::kBoxModel;

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  WriteText(path, std::string(bytes.begin(), bytes.end()));
}

// Runs vek in dir on the given answers. The script takes a shot of the first screen and runs
// out (exit 3), unless it is given.
RunResult RunVek(const fs::path& dir, const std::string& input,
                 const std::string& script = "wait 30\nshot first.png\n") {
  return testsupport::RunVekIn(dir, {.script = script, .input = input});
}

// A view image whose pixel (x, y) is index (3x + y) % 200 + 1 and whose palette is grey.
Bytes Picture() {
  Bytes b;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i % 64);
    b.insert(b.end(), {v, v, v, 13, 10});
  }
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y) b.push_back(static_cast<std::uint8_t>((3 * x + y) % 200 + 1));
  }
  b.insert(b.end(), {13, 10});
  return b;
}

class NamedPipe : public ::testing::Test {
 protected:
  // A program that waits for ever fails the test instead of stopping the run.
  void SetUp() override { alarm(120); }
  void TearDown() override { alarm(0); }
};

TEST_F(NamedPipe, InPlaceOfTheModelIsRefusedAtOnce) {
  const fs::path dir = FreshFolder();
  ASSERT_EQ(mkfifo((dir / "pipe.gis").c_str(), 0644), 0);
  WriteText(dir / "pipe.img", "\r\n\r\n\r\n\r\n");
  const RunResult r = RunVek(dir, "pipe\n");
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.err, "Runtime error 5: file access denied: pipe.gis\n");
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.gis"));
}

TEST_F(NamedPipe, InPlaceOfAPictureIsNeverWaitedOn) {
  // The picture cannot be read: its pane stays blank with a line naming it, and the pipe is
  // left as it is.
  const fs::path dir = FreshFolder();
  WriteBytes(dir / "box.gis", kBox);
  WriteText(dir / "box.img", "\r\npipe\r\n\r\n\r\n");
  ASSERT_EQ(mkfifo((dir / "pipe.gis").c_str(), 0644), 0);
  const RunResult r = RunVek(dir, "box\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_NE(r.out.find("The view image pipe.gis of the front view cannot be read (file access "
                       "denied): that pane stays blank.\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.gis"));
}

TEST(DamagedFiles, ViewListLineEndsOfEveryKindNameTheSamePictures) {
  const Bytes picture = Picture();
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    const fs::path dir = FreshFolder();
    WriteBytes(dir / "box.gis", kBox);
    WriteText(dir / "box.img", end + "front" + end + end + "right" + end);
    WriteBytes(dir / "front.gis", picture);
    WriteBytes(dir / "right.gis", picture);
    const RunResult r = RunVek(dir, "box\n");
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_EQ(r.err, "script ended\n");
    testsupport::Png png;
    ASSERT_TRUE(testsupport::ReadPng(dir / "first.png", png));
    // The front pane (110, 100) and the right pane (10, 100) show the picture; the left pane
    // (210, 100) has none. The picture's rarest indices are the colour roles, so only the
    // pixels away from those are compared.
    int shown = 0;
    for (int x = 0; x < 100; ++x) {
      for (int y = 0; y < 100; ++y) {
        const int want = (3 * x + y) % 200 + 1;
        if (want < 20) continue;
        shown += png.pixels[static_cast<std::size_t>((100 + y) * 320 + 110 + x)] == want;
        shown += png.pixels[static_cast<std::size_t>((100 + y) * 320 + 10 + x)] == want;
      }
    }
    EXPECT_GT(shown, 2 * 9000);
  }
}

TEST(DamagedFiles, FilesCutShortAreReadAsWrittenWithALineNamingThem) {
  const fs::path dir = FreshFolder();
  // Thirty points, then two triangles announced and one and a quarter there; the missing
  // bytes read as 26, a point the model has.
  Bytes cut{30};
  for (int i = 0; i < 30; ++i) cut.insert(cut.end(), {10, 20, static_cast<std::uint8_t>(i)});
  cut.insert(cut.end(), {2, 1, 2, 3, 40, 4});
  WriteBytes(dir / "cut.gis", cut);
  WriteText(dir / "cut.img", "\r\npic\r\n\r\n\r\n");
  Bytes picture = Picture();
  picture.resize(1280 + 4321);
  WriteBytes(dir / "pic.gis", picture);
  const RunResult r = RunVek(dir, "cut\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_NE(r.out.find("Warning: cut.gis ends early: 30 of 30 points, 1 of 2 triangles "
                       "complete; the missing bytes read as 26\n30\n2\ncut.img\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Warning: pic.gis ends early: 256 of 256 palette entries, 4321 of 10000 "
                       "pixels complete; the missing bytes read as 26\n"),
            std::string::npos)
      << r.out;
  // Nothing was written back.
  EXPECT_EQ(ReadBytes(dir / "cut.gis"), cut);

  // The font and the icon file are taken from the working folder first.
  const fs::path bin = fs::path(VEK_PROGRAM).parent_path();
  Bytes font = ReadBytes(bin / "font.dat");
  ASSERT_GT(font.size(), 1000u);
  font.resize(1000);
  WriteBytes(dir / "font.dat", font);
  Bytes icons = ReadBytes(bin / "iconfile.dat");
  ASSERT_GT(icons.size(), 1000u);
  icons.resize(1000);
  WriteBytes(dir / "IconFile.DAT", icons);
  testsupport::WriteModel(dir / "cut.gis", kBox);
  const RunResult again = RunVek(dir, "cut\n");
  EXPECT_EQ(again.exit_code, 3) << again.err;
  // 1,000 bytes of 10-byte lines: 100 lines, seven whole glyphs of 14 lines.
  EXPECT_NE(again.out.find("Warning: font.dat ends early: 7 of 36 glyphs complete; the missing "
                           "bytes read as 26\n"),
            std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("Warning: IconFile.DAT ends early: 7 of 14 icons complete; the "
                           "missing bytes read as 26\n"),
            std::string::npos)
      << again.out;
  EXPECT_EQ(again.out.find("cut.gis"), std::string::npos) << again.out;
}

TEST(DamagedFiles, TheLongestNameTheFileSystemTakesIsSaved) {
  const fs::path dir = FreshFolder();
  testsupport::WriteModel(dir / "box.gis", kBox);
  // 251 characters and ".gis" or ".rwx" make the 255 bytes a name may have.
  const std::string name(251, 'k');
  const RunResult r = RunVek(dir, "box\n" + name + "\n", testsupport::QuitKey());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir / (name + ".gis")), kBox);
  EXPECT_TRUE(fs::exists(dir / (name + ".rwx")));
  // Nothing else is left beside the files.
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename().c_str()[0] == '.';
  EXPECT_EQ(files, 0u);
}

}  // namespace
