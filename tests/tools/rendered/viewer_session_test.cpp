// The viewer in the real modeller: the mirror keys change the saved model, "w"/"q" and "a"/"s"
// change the picture at the next render, the right button leaves and deselects the tool, and
// the square and the palette come back as they were. In demo mode the sample model spins by
// itself until a key ends the program without the save dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"
#include "tests/tools/rendered/five_points.h"

namespace renderedtest {
namespace {

using namespace testsupport;

constexpr std::uint8_t kRed = 253, kWhite = 254;

testsupport::Png Read(const VekSession& s, const std::string& name) {
  testsupport::Png png;
  EXPECT_TRUE(testsupport::ReadPng(s.dir / name, png)) << name;
  return png;
}

// The colours in the part of the square the large view clears, x 0–198.
std::set<int> Colours(const testsupport::Png& png) {
  std::set<int> out;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 199; ++x) out.insert(png.pixels[static_cast<std::size_t>(y * 320 + x)]);
  }
  return out;
}

bool Has(const std::set<int>& colours, int c) {
  return colours.count(c) != 0;
}

TEST(ViewerSession, KeysMirrorsAndTheRightButtonExit) {
  // The pointer stays on the panel's bottom row, which is neither a pane nor the square.
  const VekSession s =
      RunVek(ModelBytes(kPoints, kTwoTriangles),
             Page(3) + Shot("before.png") + Tool(3) + Move(290, 85) + Type("x") + Type("c") +
                 Type("z") + Type("x") + Type("w") + Type("3") + Shot("wire.png") + Type("q") +
                 Type("3") + Shot("shaded.png") + Type("a") + Type("3") + Shot("hidden.png") +
                 Type("s") + Right(290, 85) + Shot("after.png") + "type 2\n");
  // Had the right button not deselected the viewer, it would have read the "2" itself and the
  // script would have run out.
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  // "x" twice gives x back; "c" and "z" mirror y and z: v := 99 − v.
  EXPECT_EQ(s.saved,
            ModelBytes({{20, 69, 59}, {70, 69, 59}, {45, 19, 59}, {45, 39, 89}, {30, 29, 39}},
                       kTwoTriangles));
  EXPECT_TRUE(s.beeps.empty());

  const std::set<int> wire = Colours(Read(s, "wire.png"));
  EXPECT_TRUE(Has(wire, kRed));
  EXPECT_FALSE(Has(wire, 1));
  EXPECT_FALSE(Has(wire, 2));
  const std::set<int> shaded = Colours(Read(s, "shaded.png"));
  EXPECT_TRUE(Has(shaded, 1));
  EXPECT_TRUE(Has(shaded, 2));
  EXPECT_FALSE(Has(shaded, kRed));
  EXPECT_TRUE(Has(shaded, kWhite));  // the points
  const std::set<int> hidden = Colours(Read(s, "hidden.png"));
  EXPECT_TRUE(Has(hidden, 1));
  EXPECT_FALSE(Has(hidden, kWhite));

  // The square and the palette are put back.
  const testsupport::Png before = Read(s, "before.png");
  const testsupport::Png after = Read(s, "after.png");
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 320 + x);
      ASSERT_EQ(before.pixels[i], after.pixels[i]) << x << ", " << y;
    }
  }
  testsupport::ExpectSamePalette(before, after);
}

TEST(ViewerSession, AnotherToolCellLeavesTheViewerForThatTool) {
  // Tool 1 of page 3 is the move-point tool; choosing the quit tool from there ends the run.
  const VekSession s =
      RunVek(ModelBytes(kPoints, kTwoTriangles), Page(3) + Tool(3) + Type("x") + Tool(1) + Tool(6));
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  std::vector<std::array<int, 3>> mirrored = kPoints;
  for (auto& p : mirrored) p[0] = 99 - p[0];
  EXPECT_EQ(s.saved, ModelBytes(mirrored, kTwoTriangles));
}

TEST(DemoSession, TheSampleModelSpinsUntilAKeyEndsTheProgram) {
  const VekSession s = RunDemo(Wait(200) + Shot("a.png") + Wait(200) + Shot("b.png") + Wait(200) +
                               Shot("c.png") + "type k\n");
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  EXPECT_EQ(s.log, "mode 13h\nmode text\nexit 0\n");
  EXPECT_EQ(s.result.out.find("Enter the output base file name"), std::string::npos);
  const testsupport::Png a = Read(s, "a.png");
  const testsupport::Png b = Read(s, "b.png");
  const testsupport::Png c = Read(s, "c.png");
  // A shaded picture in the square, and a different one each time. At zoom 1 no view coordinate
  // (within ±87) lands more than 0.6 · 87 = 52.2 pixels from the centre (100, 100); at zoom 3
  // the picture reaches further.
  const std::set<int> colours = Colours(a);
  EXPECT_TRUE(std::any_of(colours.begin(), colours.end(),
                          [](int index) { return index >= 1 && index <= 136; }));
  bool beyond_zoom_1 = false;
  for (const testsupport::Png* png : {&a, &b, &c}) {
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 199; ++x) {
        const int index = png->pixels[static_cast<std::size_t>(y * 320 + x)];
        const bool far = std::max(std::abs(x - 100), std::abs(y - 100)) > 53;
        if (far && index >= 1 && index <= 136) beyond_zoom_1 = true;
      }
    }
  }
  EXPECT_TRUE(beyond_zoom_1);
  auto square = [](const testsupport::Png& png) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 199; ++x)
        out.push_back(png.pixels[static_cast<std::size_t>(y * 320 + x)]);
    }
    return out;
  };
  EXPECT_NE(square(a), square(b));
  EXPECT_NE(square(b), square(c));
}

}  // namespace
}  // namespace renderedtest
