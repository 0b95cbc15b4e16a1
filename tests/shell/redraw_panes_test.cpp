// The pane redraw: a ColourBlack screen with the strips and the white points, the pictures read
// again from their files and drawn at their panes' origins without touching the DAC, and the
// run-time error for a picture that is missing.
#include "shell/redraw_panes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "panel_helpers.h"
#include "platform/platform.h"
#include "shell/edge_strips.h"
#include "shell/model_points.h"

namespace {

using panel_test::At;
using panel_test::FilledFrame;

namespace fs = std::filesystem;

// Each test runs in a fresh working directory on a headless machine.
class RedrawViewPanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("shell_panel_redraw_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    platform::Options options;
    options.headless = true;
    std::string why;
    ASSERT_TRUE(platform::Start(options, why)) << why;
  }
  void TearDown() override {
    platform::Shutdown();
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  fs::path old_dir_;
  fs::path dir_;
};

// Pixel (x, y) of the test pictures; every byte value turns up, 10, 13 and 26 included.
std::uint8_t PicturePixel(int x, int y) {
  return static_cast<std::uint8_t>(x * 7 + y * 3);
}

// A view image: palette entry i is (i/4, 63 − i/4, 5) with its CR LF, then the pixels column by
// column, then CR LF.
void WritePicture(const std::string& file_name) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 256; ++i) {
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(i / 4),
                               static_cast<std::uint8_t>(63 - i / 4), 5, 13, 10});
  }
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y) bytes.push_back(PicturePixel(x, y));
  }
  bytes.insert(bytes.end(), {13, 10});
  std::ofstream out(file_name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<platform::DacEntry> Dac() {
  std::vector<platform::DacEntry> dac;
  for (int i = 0; i < 256; ++i) dac.push_back(platform::DacRead(static_cast<std::uint8_t>(i)));
  return dac;
}

TEST_F(RedrawViewPanesTest, WithoutPicturesGivesBlackStripsAndWhitePoints) {
  model::PointSlots points{};
  points[1] = {0, 0, 0};
  points[2] = {99, 99, 99};
  const model::ColourRoles roles = panel_test::DistinctRoles();
  auto frame = FilledFrame(7);
  shell::RedrawViewPanes(2, points, model::ViewPictures{}, shell::PaneColours{}, roles, *frame);

  auto expected = FilledFrame(roles.ColourBlack);
  shell::DrawEdgeStrips(*expected);
  shell::PlotModelPoints(2, points, roles.ColourWhite, *expected);
  EXPECT_TRUE(*frame == *expected);

  struct Case {
    int x, y;
    std::uint8_t colour;
  };
  for (const Case& c : {
           Case{150, 50, 201},   // above pane
           Case{250, 50, 201},   // icon panel, erased
           Case{4, 133, 201},    // pane indicator, blank
           Case{50, 50, 201},    // readout area
           Case{4, 0, 201},      // a column the strips leave out
           Case{0, 0, 0},        // strip 1
           Case{318, 127, 255},  // strip 4
           Case{0, 192, 43},     // left swatch 14
           Case{311, 136, 66},   // first right swatch
           Case{110, 199, 202},  // point 1 in the front pane
           Case{309, 100, 202},  // point 2 in the left pane
       }) {
    EXPECT_EQ(At(*frame, c.x, c.y), c.colour) << c.x << "," << c.y;
  }
}

TEST_F(RedrawViewPanesTest, DrawsEachPictureAtItsPaneOriginWithoutTheDac) {
  struct Case {
    model::View view;
    std::string name;
    int x0, y0;
  };
  for (const Case& c : {
           Case{model::kAbove, "above", 110, 0},
           Case{model::kFront, "FRONT", 110, 100},
           Case{model::kLeft, "a_long_picture_name", 210, 100},
           Case{model::kRight, "right", 10, 100},
       }) {
    SCOPED_TRACE(c.name);
    WritePicture(c.name + ".gis");
    for (int i = 0; i < 256; ++i) {
      platform::DacWrite(static_cast<std::uint8_t>(i), 1, 2, static_cast<std::uint8_t>(i % 64));
    }
    const std::vector<platform::DacEntry> dac_before = Dac();

    model::ViewPictures pictures;
    pictures.HasPicture[static_cast<std::size_t>(c.view)] = true;
    pictures.PictureName[static_cast<std::size_t>(c.view)] = c.name;
    const model::ColourRoles roles = panel_test::DistinctRoles();
    auto frame = FilledFrame(7);
    shell::RedrawViewPanes(0, model::PointSlots{}, pictures, shell::PaneColours{}, roles, *frame);

    for (int y = 0; y < 200; ++y) {
      for (int x = 10; x < 310; ++x) {
        const bool inside = x >= c.x0 && x < c.x0 + 100 && y >= c.y0 && y < c.y0 + 100;
        ASSERT_EQ(At(*frame, x, y), inside ? PicturePixel(x - c.x0, y - c.y0) : roles.ColourBlack)
            << x << "," << y;
      }
    }
    EXPECT_EQ(At(*frame, 318, 127), 255);  // the strips are drawn as well
    EXPECT_TRUE(Dac() == dac_before);
  }
}

// A view image gone since the start leaves its pane blank; the program goes on.
TEST_F(RedrawViewPanesTest, MissingPictureLeavesItsPaneBlank) {
  model::ViewPictures pictures;
  pictures.HasPicture[model::kFront] = true;
  pictures.PictureName[model::kFront] = "nothere";
  auto frame = FilledFrame(7);
  const model::ColourRoles roles = panel_test::DistinctRoles();
  shell::RedrawViewPanes(0, model::PointSlots{}, pictures, shell::PaneColours{}, roles, *frame);
  for (const int x : {110, 160, 209}) {
    for (const int y : {100, 150, 199}) {
      EXPECT_EQ((*frame)[static_cast<std::size_t>(y * 320 + x)], roles.ColourBlack)
          << x << "," << y;
    }
  }
}

}  // namespace
