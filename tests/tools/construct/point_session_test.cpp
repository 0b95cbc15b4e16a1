// The point tool in the real modeller: a left press in one pane and a right press in another
// make a point, in the coordinates the two panes give; its status display in the readout area.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace constructtest {
namespace {

using namespace testsupport;

Bytes BoxWith(const std::array<int, 3>& p) {
  return ModelBytes({{0, 0, 0}, {99, 99, 99}, {10, 20, 30}, p}, {{1, 2, 3, 40}});
}

TEST(PointToolSession, TwoPressesInTwoPanesMakeOnePoint) {
  struct Case {
    const char* what;
    std::string presses;
    std::array<int, 3> point;
  };
  const Case cases[] = {
      // Front at CursorX 140: x 40, y |120 − 199| = 79; above at CursorX 150: x averages to 45,
      // z |30 − 99| = 69.
      {"worked example", Left(150, 120) + Right(160, 30), {45, 79, 69}},
      // 40 and 43 average to 41.5, which goes up.
      {"half goes up in x", Left(150, 120) + Right(153, 30), {42, 79, 69}},
      // Right pane at CursorX 40, y 117: y 79 and 82 average to 80.5 → 81, z |40 − 99| = 59.
      {"half goes up in y", Left(150, 120) + Right(50, 117), {40, 81, 59}},
      // The left edge strip counts as the right pane: z = |(5 − 10) − 99| = 104, y 49; the front
      // press adds x 40 and keeps y at 49.
      {"left edge strip", Left(5, 150) + Right(150, 150), {40, 49, 104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VekSession s = RunVek(kBoxModel, PageTool(1, 1) + c.presses + QuitKey());
    EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
    EXPECT_EQ(s.saved, BoxWith(c.point));
  }
}

TEST(PointToolSession, APointNeverCompletedIsLeftOutOfTheSave) {
  // A right press in the starting pane averages x and y but leaves z unset; the next left press
  // finds the last point incomplete and does nothing. The save leaves that point out, with a
  // line, rather than write its z as 255, outside every view.
  const VekSession s = RunVek(kBoxModel, PageTool(1, 1) + Left(150, 120) + Right(160, 130) +
                                             Left(170, 140) + Right(170, 40) + QuitKey());
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, kBoxModel);
  EXPECT_NE(
      s.result.out.find("Point 4 was never completed (a coordinate is not set): it is left out."),
      std::string::npos)
      << s.result.out;
}

TEST(PointToolSession, HeldPressesAddOnePointAndCompleteItOnce) {
  const std::string held =
      Left(150, 120, {.hold = 600, .after = 50}) + Right(160, 30, {.hold = 600, .after = 50});
  const VekSession s = RunVek(kBoxModel, PageTool(1, 1) + held + QuitKey());
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, BoxWith({45, 79, 69}));
  // One beep for the start, two for the completion.
  EXPECT_EQ(Count(s.log, "beep 550 250\n"), 3u);
}

// The new point's dot in the pane of the right press lies under the cursor when it is plotted;
// once the cursor moves on, the dot is still there, as in the other panes. Front (150, 150):
// x 40, y 49; left side at CursorX 250, y 150: z 50, y 49 again. The dots: front (150, 150),
// left side (260, 150), right side (59, 150), above (150, 49).
TEST(PointToolSession, TheNewPointsDotStaysWhereTheCursorWas) {
  const VekSession s =
      RunVek(kBoxModel, PageTool(1, 1) + Left(150, 150) + Right(260, 150) + Move(60, 60) +
                            Wait(100) + Shot("dots.png") + QuitKey());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.saved, BoxWith({40, 49, 50}));
  testsupport::Png png;
  ASSERT_TRUE(testsupport::ReadPng(s.dir / "dots.png", png));
  ASSERT_EQ(png.width, 320);
  auto at = [&](int x, int y) { return png.pixels[static_cast<std::size_t>(y * 320 + x)]; };
  const std::uint8_t dot = at(150, 150);
  EXPECT_NE(dot, at(151, 150)) << "the front pane shows the dot";
  EXPECT_EQ(at(260, 150), dot) << "left side";
  EXPECT_EQ(at(59, 150), dot) << "right side";
  EXPECT_EQ(at(150, 49), dot) << "above";
}

// The font file beside the program: "A"–"Z", then "0"–"9", 13 rows of 8 columns and a separator
// line each, "1" for ink.
struct Font {
  std::array<std::array<std::array<bool, 8>, 13>, 36> glyph{};
};

Font ReadFont() {
  std::ifstream in(std::filesystem::path(VEK_PROGRAM).parent_path() / "font.dat", std::ios::binary);
  Font f;
  std::string line;
  for (int g = 0; g < 36; ++g) {
    for (int r = 0; r < 14; ++r) {
      std::getline(in, line);
      if (r == 13) continue;
      for (int c = 0; c < 8 && c < static_cast<int>(line.size()); ++c)
        f.glyph[g][r][c] = line[c] == '1';
    }
  }
  return f;
}

int GlyphOf(char c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' : 26 + (c - '0');
}

// The cell of a character at (x, y): glyph pixels in ink where set, paper elsewhere, and the
// one-pixel paper border up and left and to x + 8, y + 13.
void ExpectCell(const testsupport::Png& png, const Font& font, char c, int x, int y, int ink,
                int paper) {
  SCOPED_TRACE(std::string("cell ") + c + " at " + std::to_string(x) + "," + std::to_string(y));
  int wrong = 0;
  for (int py = y - 1; py <= y + 13; ++py) {
    for (int px = x - 1; px <= x + 8; ++px) {
      const bool in_glyph = px >= x && px < x + 8 && py >= y && py < y + 13;
      const bool set = in_glyph && font.glyph[GlyphOf(c)][py - y][px - x];
      if (png.pixels[static_cast<std::size_t>(py * 320 + px)] != (set ? ink : paper)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(PointToolSession, StatusDisplayShowsTheCountsWithLeadingZeros) {
  const Font font = ReadFont();
  const VekSession s =
      RunVek(FilledModel(7, 12), PageTool(1, 1) + Wait(100) + Shot("seven.png") + Left(150, 120) +
                                     Right(160, 30) + Wait(100) + Shot("eight.png") + QuitKey());
  EXPECT_EQ(s.result.exit_code, 0) << s.result.err;
  // Without pictures the roles are black 255, blue 252, red 253.
  constexpr int kBlack = 255, kBlue = 252, kRed = 253;
  struct Shot {
    const char* file;
    const char* points;
  };
  for (const Shot& shot : {Shot{"seven.png", "007"}, Shot{"eight.png", "008"}}) {
    SCOPED_TRACE(shot.file);
    testsupport::Png png;
    ASSERT_TRUE(testsupport::ReadPng(s.dir / shot.file, png));
    ExpectCell(png, font, 'D', 10, 70, kRed, kBlack);
    for (int i = 0; i < 3; ++i)
      ExpectCell(png, font, shot.points[i], 20 + 10 * i, 70, kBlue, kBlack);
    ExpectCell(png, font, 'T', 60, 70, kRed, kBlack);
    for (int i = 0; i < 3; ++i) ExpectCell(png, font, "012"[i], 70 + 10 * i, 70, kBlue, kBlack);
    ExpectCell(png, font, 'L', 10, 40, kRed, kBlack);
    ExpectCell(png, font, 'X', 20, 40, kBlue, kBlack);
    ExpectCell(png, font, 'R', 40, 40, kRed, kBlack);
    ExpectCell(png, font, 'X', 50, 40, kBlue, kBlack);
  }
}

}  // namespace
}  // namespace constructtest
