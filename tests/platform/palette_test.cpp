// The BIOS palettes and the DAC: known entries of the mode-13h table, the 6-bit registers, the
// block load, and what a mode switch does to memory and DAC.
#include <gtest/gtest.h>

#include "platform/default_palette.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/headless_machine.h"

namespace {

using platform::DacEntry;

// Fixture for the tests that go through the platform's shared video memory, DAC and mode; the
// palette table test needs no machine and stays a plain TEST.
class Machine : public testsupport::OnHeadlessMachine {};

// Entries of the well-known VGA table (the usual 8-bit listing divided by 4).
TEST(DefaultPalette, KnownEntries) {
  // Components are on the DAC's 0 to 63 scale: 170 in the 8-bit listing becomes 42, 85 becomes 21
  // and 255 becomes 63.
  struct Case {
    int index;
    DacEntry rgb;
  };
  // Beyond the 16 basic colours and the greys, the samples include the first entry of each
  // 24-colour run (32, 56, 80 and so on to 224), so a shifted or wrongly scaled run shows up.
  const Case cases[] = {
      {0, {0, 0, 0}},      {1, {0, 0, 42}},     {6, {42, 21, 0}},    {7, {42, 42, 42}},
      {8, {21, 21, 21}},   {14, {63, 63, 21}},  {15, {63, 63, 63}},  {16, {0, 0, 0}},
      {17, {5, 5, 5}},     {24, {28, 28, 28}},  {31, {63, 63, 63}},  {32, {0, 0, 63}},
      {36, {63, 0, 63}},   {40, {63, 0, 0}},    {41, {63, 16, 0}},   {44, {63, 63, 0}},
      {48, {0, 63, 0}},    {52, {0, 63, 63}},   {55, {0, 16, 63}},   {56, {31, 31, 63}},
      {57, {39, 31, 63}},  {64, {63, 31, 31}},  {80, {45, 45, 63}},  {83, {58, 45, 63}},
      {104, {0, 0, 28}},   {107, {21, 0, 28}},  {112, {28, 0, 0}},   {128, {14, 14, 28}},
      {131, {24, 14, 28}}, {152, {20, 20, 28}}, {155, {26, 20, 28}}, {176, {0, 0, 16}},
      {179, {12, 0, 16}},  {184, {16, 0, 0}},   {200, {8, 8, 16}},   {203, {14, 8, 16}},
      {224, {11, 11, 16}}, {227, {15, 11, 16}}, {247, {11, 12, 16}}, {248, {0, 0, 0}},
      {255, {0, 0, 0}},
  };
  const platform::DacTable table = platform::DefaultGraphicsPalette();
  for (const Case& c : cases) {
    const DacEntry& e = table[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(e, c.rgb) << "entry " << c.index << " is " << int(e.red) << "," << int(e.green) << ","
                        << int(e.blue);
  }
}

TEST_F(Machine, GraphicsModeClearsMemoryAndLoadsTheDefaultPalette) {
  // Memory and register 40 first get values the mode switch must replace; otherwise the checks
  // could pass on a switch that does nothing.
  platform::VideoMemory().fill(77);
  platform::DacWrite(40, 1, 2, 3);
  platform::SetVideoMode(platform::kGraphicsMode);
  EXPECT_EQ(platform::GetVideoMode(), platform::kGraphicsMode);
  // ASSERT stops at the first byte left over instead of reporting a failure for each one.
  for (std::uint8_t b : platform::VideoMemory()) ASSERT_EQ(b, 0);
  EXPECT_EQ(platform::DacRead(40), (DacEntry{63, 0, 0}));
  platform::SetVideoMode(platform::kTextMode);
  EXPECT_EQ(platform::GetVideoMode(), platform::kTextMode);
  EXPECT_EQ(platform::EventLines(), (std::vector<std::string>{"mode 13h", "mode text"}));
}

TEST_F(Machine, DacKeepsSixBits) {
  // The top two bits are dropped, not clamped: 255 gives 63, but 64 gives 0, where clamping would
  // give 63.
  platform::DacWrite(9, 255, 64, 63);
  EXPECT_EQ(platform::DacRead(9), (DacEntry{63, 0, 63}));
}

TEST_F(Machine, BlockLoadTouchesOnlyItsRegisters) {
  platform::SetVideoMode(platform::kGraphicsMode);
  // 255 entries fill registers 0 to 254, one short of the whole DAC.
  std::vector<DacEntry> block(255, DacEntry{1, 2, 3});
  platform::DacLoadBlock(0, block);
  EXPECT_EQ(platform::DacRead(254), (DacEntry{1, 2, 3}));
  EXPECT_EQ(platform::DacRead(255), (DacEntry{0, 0, 0}));  // as the mode switch left it
  // A block running past register 255 stops there.
  platform::DacLoadBlock(250, std::vector<DacEntry>(10, DacEntry{4, 5, 6}));
  EXPECT_EQ(platform::DacRead(255), (DacEntry{4, 5, 6}));
  // Registers 250 to 255 took six of the ten entries; had the other four wrapped round, register 0
  // would now hold 4, 5, 6.
  EXPECT_EQ(platform::DacRead(0), (DacEntry{1, 2, 3}));
}

}  // namespace
