// iconmake end to end: a small sheet written by ImageMagick with known bits, the file's layout
// and size, and the run time's error for a missing sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/gif_reference.h"
#include "tests/import/program_run.h"

namespace import_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte b of column c of icon n.
std::size_t At(int n, int c, int b) {
  return static_cast<std::size_t>(128 * (n - 1) + 4 * c + b);
}

// sheet.gif: white everywhere (the colour at (1, 1)) but for icon 1's column 3, drawn so that
// it packs as 10, 13, 26, 0; a diagonal in icon 8 (cell (32, 32)); and icon 18's last column
// drawn in three shades of grey, all of which count as drawing.
Bytes ExpectedSheetFile() {
  Bytes b(2304, 0xFF);
  b[At(1, 3, 0)] = 10;
  b[At(1, 3, 1)] = 13;
  b[At(1, 3, 2)] = 26;
  b[At(1, 3, 3)] = 0;
  for (int c = 0; c < 32; ++c)
    b[At(8, c, c / 8)] = static_cast<std::uint8_t>(0xFF ^ (128 >> (c % 8)));
  for (int k = 0; k < 4; ++k) b[At(18, 31, k)] = 0;
  return b;
}

// Headless without keys; the wait keeps the machine from ending the run while it decodes.
const std::string kNoKeys = "wait 1000000\n";

TEST(IconmakeTest, PacksAKnownSheet) {
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "icons3.gif", TestData("sheet.gif"));
  const ProgramRun run = RunHeadless(ICONMAKE_PROGRAM, "ICONMAKE_SCRIPT", dir, kNoKeys);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "I was run\nFName icons3.gif\n");
  EXPECT_EQ(run.log, (std::vector<std::string>{"mode 13h", "mode text", "exit 0"}));
  const auto file = FileIn(dir, "iconfile.dat");
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->size(), 2304u);
  // 10, 13 and 26 are written as they are: no line ends, no end-of-file mark.
  EXPECT_TRUE(*file == ExpectedSheetFile());
}

// File names are matched without regard to case; the sheet shows for 2 seconds before the
// program goes back to text mode.
TEST(IconmakeTest, SheetFoundInAnyCaseAndShownBeforeTextMode) {
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "ICONS3.GIF", TestData("sheet.gif"));
  const ProgramRun run = RunHeadless(ICONMAKE_PROGRAM, "ICONMAKE_SCRIPT", dir, kNoKeys);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto file = FileIn(dir, "iconfile.dat");
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == ExpectedSheetFile());
}

// A key during decoding stops it: the screen is packed as it is, a background-filled screen
// with the first pixel drawn. The GIF's background index is not white here, so every pixel but
// (1, 1)'s colour packs as drawing.
TEST(IconmakeTest, KeyDuringDecodingPacksThePartialSheet) {
  const auto dir = testsupport::FreshFolder();
  const Bytes gif = TestData("sheet.gif");
  const ReferencePicture ref = DecodeWithGiflib(gif);
  WriteBytes(dir / "icons3.gif", gif);
  const ProgramRun run = RunHeadless(ICONMAKE_PROGRAM, "ICONMAKE_SCRIPT", dir, "type x\n");
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto file = FileIn(dir, "iconfile.dat");
  ASSERT_TRUE(file.has_value());
  // The screen: the background index everywhere but pixel (0, 0); (1, 1) has that index, so
  // everything packs as 1 bits except pixel (0, 0) when it differs.
  Bytes expected(2304, 0xFF);
  if (ref.raster[0] != ref.background) expected[At(1, 0, 0)] = 0x7F;
  EXPECT_TRUE(*file == expected);
}

TEST(IconmakeTest, MissingSheetIsFileNotFound) {
  const auto dir = testsupport::FreshFolder();
  const ProgramRun run = RunHeadless(ICONMAKE_PROGRAM, "ICONMAKE_SCRIPT", dir, kNoKeys);
  EXPECT_EQ(run.result.out, "I was run\nFName icons3.gif\n");
  EXPECT_EQ(run.result.exit_code, 2);
  EXPECT_NE(run.result.err.find("Runtime error 2"), std::string::npos) << run.result.err;
  EXPECT_FALSE(FileIn(dir, "iconfile.dat").has_value());
}

TEST(IconmakeTest, DeclinedSheetWritesNothing) {
  const auto dir = testsupport::FreshFolder();
  Bytes gif = TestData("sheet.gif");
  gif[4] = '9';
  WriteBytes(dir / "icons3.gif", gif);
  const ProgramRun run = RunHeadless(ICONMAKE_PROGRAM, "ICONMAKE_SCRIPT", dir, kNoKeys, "n\n");
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(run.result.out,
            "I was run\nFName icons3.gif\nWarning, the GIF89a protocol is being used.\n"
            "Proceed anyway(Y/N)?");
  EXPECT_EQ(run.log, (std::vector<std::string>{"exit 0"}));
  EXPECT_FALSE(FileIn(dir, "iconfile.dat").has_value());
}

}  // namespace
}  // namespace import_test
