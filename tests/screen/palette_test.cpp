// Palette entries and video modes on the headless machine, and the palette copies that stand
// for what the DAC holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/palette_copy.h"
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

// The DAC keeps the low six bits; a copy set with SetEntry keeps the same.
TEST_F(MachineTest, PaletteEntryKeepsTheLowSixBits) {
  struct Case {
    std::uint8_t index, r, g, b;
    std::uint8_t want_r, want_g, want_b;
  };
  screen::Palette copy{};
  for (const Case c : {Case{0, 255, 255, 255, 63, 63, 63}, Case{17, 10, 20, 30, 10, 20, 30},
                       Case{255, 64, 65, 127, 0, 1, 63}, Case{128, 63, 0, 192, 63, 0, 0}}) {
    screen::SetPaletteEntry(c.index, c.r, c.g, c.b);
    const platform::DacEntry e = platform::DacRead(c.index);
    EXPECT_EQ(e.red, c.want_r) << "entry " << int{c.index};
    EXPECT_EQ(e.green, c.want_g) << "entry " << int{c.index};
    EXPECT_EQ(e.blue, c.want_b) << "entry " << int{c.index};
    screen::SetEntry(copy, c.index, c.r, c.g, c.b);
    EXPECT_EQ(copy[c.index], e) << "entry " << int{c.index};
  }
}

TEST_F(MachineTest, ModesSwitchAndTheVisibleFrameIsVideoMemory) {
  const auto dac = [] {
    screen::Palette p;
    for (int i = 0; i < 256; ++i)
      p[static_cast<std::size_t>(i)] = platform::DacRead(static_cast<std::uint8_t>(i));
    return p;
  };
  screen::SetGraphicsMode();
  EXPECT_EQ(platform::GetVideoMode(), platform::kGraphicsMode);
  EXPECT_TRUE(dac() == screen::GraphicsModePalette());
  EXPECT_EQ(&screen::VgaFrame(), &platform::VideoMemory());
  screen::PutPixel(7, 3, 42, screen::VgaFrame());
  EXPECT_EQ(platform::VideoMemory()[3 * 320 + 7], 42);
  screen::SetTextMode();
  EXPECT_EQ(platform::GetVideoMode(), platform::kTextMode);
  EXPECT_TRUE(dac() == screen::TextModePalette());
}

// Changed entries go in, in order, as the DAC keeps them, into the DAC and into a copy alike;
// the other entries keep their colour.
TEST_F(MachineTest, ChangesGoIntoTheDacAndACopyAlike) {
  screen::Palette before{};
  for (int i = 0; i < 256; ++i) {
    before[static_cast<std::size_t>(i)] = {1, 2, 3};
    screen::SetPaletteEntry(static_cast<std::uint8_t>(i), 1, 2, 3);
  }
  screen::PaletteChanges changes;
  changes.count = 3;
  changes.at[0] = {9, {255, 0, 64}};
  changes.at[1] = {200, {10, 20, 30}};
  changes.at[2] = {9, {5, 6, 7}};  // the later change to an entry holds
  screen::WriteChanges(changes);
  screen::Palette copy = before;
  screen::ApplyChanges(changes, copy);
  screen::Palette want = before;
  want[9] = {5, 6, 7};
  want[200] = {10, 20, 30};
  EXPECT_TRUE(copy == want);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(platform::DacRead(static_cast<std::uint8_t>(i)), want[static_cast<std::size_t>(i)])
        << i;
  }
  changes.count = 1;
  changes.at[0] = {9, {255, 0, 64}};
  screen::ApplyChanges(changes, copy);
  EXPECT_EQ(copy[9], (screen::PaletteEntry{63, 0, 0}));
}

}  // namespace
