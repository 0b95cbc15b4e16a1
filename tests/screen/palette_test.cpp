// Palette entries and video modes on the headless machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/screen.h"

namespace {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Options options;
    options.headless = true;
    std::string why;
    ASSERT_TRUE(platform::Start(options, why)) << why;
  }
  void TearDown() override { platform::Shutdown(); }
};

TEST_F(MachineTest, PaletteEntryKeepsTheLowSixBits) {
  struct Case {
    std::uint8_t index, r, g, b;
    std::uint8_t want_r, want_g, want_b;
  };
  for (const Case c : {Case{0, 255, 255, 255, 63, 63, 63}, Case{17, 10, 20, 30, 10, 20, 30},
                       Case{255, 64, 65, 127, 0, 1, 63}, Case{128, 63, 0, 192, 63, 0, 0}}) {
    screen::SetPaletteEntry(c.index, c.r, c.g, c.b);
    std::uint8_t r = 1, g = 1, b = 1;
    screen::GetPaletteEntry(c.index, r, g, b);
    EXPECT_EQ(r, c.want_r) << "entry " << int{c.index};
    EXPECT_EQ(g, c.want_g) << "entry " << int{c.index};
    EXPECT_EQ(b, c.want_b) << "entry " << int{c.index};
  }
}

TEST_F(MachineTest, ModesSwitchAndTheVisibleFrameIsVideoMemory) {
  screen::SetGraphicsMode();
  EXPECT_EQ(platform::GetVideoMode(), platform::kGraphicsMode);
  EXPECT_EQ(&screen::VgaFrame(), &platform::VideoMemory());
  screen::PutPixel(7, 3, 42, screen::VgaFrame());
  EXPECT_EQ(platform::VideoMemory()[3 * 320 + 7], 42);
  screen::SetTextMode();
  EXPECT_EQ(platform::GetVideoMode(), platform::kTextMode);
}

}  // namespace
