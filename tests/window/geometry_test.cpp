// The arithmetic of the window: its default size, the 4:3 letterbox, and the mapping of window
// positions back to frame pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pixel_frame.h"
#include "platform/sdl/sdl_geometry.h"

namespace platform {
namespace {

TEST(ChooseWindowSize, TakesTheLargestThatFitsTheDesktop) {
  struct Case {
    int desktop_w, desktop_h;
    WindowSize expected;
  };
  const Case cases[] = {
      {1920, 1080, {1280, 960}}, {1600, 1200, {1280, 960}}, {1280, 960, {1280, 960}},
      {1280, 959, {960, 720}},   {1366, 768, {960, 720}},   {1024, 768, {960, 720}},
      {959, 720, {640, 480}},    {800, 600, {640, 480}},    {320, 200, {640, 480}},
      {0, 0, {640, 480}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowSize(0, c.desktop_w, c.desktop_h), c.expected)
        << c.desktop_w << "x" << c.desktop_h;
  }
}

TEST(ChooseWindowSize, AScaleGivesItsOwnSizeWhateverTheDesktop) {
  EXPECT_EQ(ChooseWindowSize(1, 1920, 1080), (WindowSize{320, 240}));
  EXPECT_EQ(ChooseWindowSize(2, 100, 100), (WindowSize{640, 480}));
  EXPECT_EQ(ChooseWindowSize(5, 1920, 1080), (WindowSize{1600, 1200}));
}

TEST(Letterbox, IsTheLargestCentred4To3Rectangle) {
  struct Case {
    int w, h;
    WindowRect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {800, 480, {80, 0, 640, 480}},
      {640, 600, {0, 60, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1000, 700, {33, 0, 933, 700}},
      {321, 240, {0, 0, 320, 240}},
      {3, 2, {0, 0, 2, 2}},
      {0, 480, {0, 0, 0, 0}},
      {640, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Letterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
  }
}

TEST(WindowToFrame, MapsCornersAndClampsOutside) {
  const WindowRect dst{80, 0, 640, 480};
  EXPECT_EQ(WindowToFrame(80, 0, dst), (FramePoint{0, 0}));
  EXPECT_EQ(WindowToFrame(81, 2, dst), (FramePoint{0, 0}));  // 2·200/480 = 0.83
  EXPECT_EQ(WindowToFrame(82, 3, dst), (FramePoint{1, 1}));  // 3·200/480 = 1.25
  EXPECT_EQ(WindowToFrame(719, 479, dst), (FramePoint{319, 199}));
  EXPECT_EQ(WindowToFrame(0, -5, dst), (FramePoint{0, 0}));         // left bar, above
  EXPECT_EQ(WindowToFrame(799, 900, dst), (FramePoint{319, 199}));  // right bar, below
}

// The mapping never goes back; once the picture is at least as large as the frame every frame
// pixel gets a run of window pixels, the runs differing in length by at most one.
TEST(WindowToFrame, EveryFramePixelGetsAnEvenRun) {
  for (int length : {200, 240, 320, 480, 481, 640, 700, 933, 960, 1080, 1440, 2560}) {
    for (int cells : {kFrameWidth, kFrameHeight}) {
      const WindowRect dst{7, 7, length, length};
      std::vector<int> run(static_cast<std::size_t>(cells), 0);
      int previous = 0;
      for (int o = 0; o < length; ++o) {
        const int cell =
            cells == kFrameWidth ? WindowToFrameColumn(7 + o, dst) : WindowToFrameRow(7 + o, dst);
        ASSERT_GE(cell, previous);
        if (length >= cells) {
          ASSERT_LE(cell, previous + 1);  // no frame pixel skipped
        }
        previous = cell;
        ++run[static_cast<std::size_t>(cell)];
      }
      const auto [low, high] = std::minmax_element(run.begin(), run.end());
      if (length >= cells) {
        EXPECT_GE(*low, length / cells) << length << " over " << cells;
        EXPECT_LE(*high, length / cells + 1) << length << " over " << cells;
      }
      if (length >= cells) {
        EXPECT_EQ(previous, cells - 1) << length << " over " << cells;
      }
    }
  }
}

}  // namespace
}  // namespace platform
