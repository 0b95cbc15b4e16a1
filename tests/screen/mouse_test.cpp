// The mouse layer over the emulated driver: presence, the shifts chosen at the reset, positions
// in screen pixels, the buttons, and the pointer window.
#include "screen/mouse.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

// Drives the screen mouse calls against the headless driver: each test starts a machine, resets a
// Mouse, then sets raw driver units or button bits and checks what the layer reads back. The reset
// picks the shifts from the video mode current at that moment, and later reads and windows go on
// using them, so the order of mode change and reset decides the scale. The machine is shut down
// after each test, so no driver state passes to the next.
class MouseLayer : public ::testing::Test {
 protected:
  // Called from each test body rather than from a SetUp, because the tests differ in whether a
  // driver is present.
  void StartMachine(bool mouse_present) {
    platform::Options o;
    o.headless = true;
    o.mouse_present = mouse_present;
    std::string why;
    ASSERT_TRUE(platform::Start(o, why)) << why;
  }
  void TearDown() override { platform::Shutdown(); }
};

TEST_F(MouseLayer, WithoutADriverEverythingReadsZero) {
  StartMachine(false);
  screen::Mouse mouse;
  screen::ResetMouse(mouse);
  EXPECT_FALSE(mouse.MousePresent);
  EXPECT_EQ(mouse.MouseShiftX, 0);
  EXPECT_EQ(mouse.MouseShiftY, 0);
  // Both button bits are set, so the false readings below come from the missing driver and not
  // from idle buttons.
  platform::SetMouseButtons(3);
  screen::SetMouseWindow(mouse, 0, 0, 319, 199);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(screen::MouseX(mouse), 0);
    EXPECT_EQ(screen::MouseY(mouse), 0);
    EXPECT_FALSE(screen::LeftButtonDown(mouse));
    EXPECT_FALSE(screen::RightButtonDown(mouse));
  }
}

TEST_F(MouseLayer, ShiftsFollowTheModeAtTheReset) {
  StartMachine(true);
  struct Case {
    std::uint8_t mode;
    int shift_x, shift_y;
  };
  const Case cases[] = {{0x03, 3, 3}, {0x07, 3, 3}, {0x00, 3, 3}, {0x13, 1, 0},
                        {0x04, 1, 0}, {0x0D, 1, 0}, {0x12, 0, 0}, {0x6A, 0, 0}};
  for (const Case& c : cases) {
    platform::SetVideoMode(c.mode);
    // A fresh Mouse for each mode, so shifts left by the case before cannot satisfy the check.
    screen::Mouse mouse;
    screen::ResetMouse(mouse);
    EXPECT_TRUE(mouse.MousePresent);
    EXPECT_EQ(mouse.MouseShiftX, c.shift_x) << int(c.mode);
    EXPECT_EQ(mouse.MouseShiftY, c.shift_y) << int(c.mode);
  }
}

TEST_F(MouseLayer, ResetInTextModeThenGraphicsModeReadsScreenPixels) {
  StartMachine(true);
  screen::Mouse mouse;
  screen::ResetMouse(mouse);  // the modeller starts in text mode
  platform::SetVideoMode(platform::kGraphicsMode);
  // With the text-mode shift of 3 still in force, the right edge 319 becomes 319 · 8 = 2552 units
  // and the bottom 199 becomes 1592.
  screen::SetMouseWindow(mouse, 0, 0, 319, 199);
  struct Case {
    int units_x, units_y, x, y;
  };
  const Case cases[] = {
      {2552, 1592, 319, 199}, {7, 7, 0, 0},           {8, 8, 1, 1},
      {0, 0, 0, 0},           {9000, 9000, 319, 199},  // the window set 0–2552 × 0–1592
  };
  for (const Case& c : cases) {
    // Reading drops the low three bits: 7 units give pixel 0, 8 give pixel 1.
    platform::SetMouseUnits(c.units_x, c.units_y);
    EXPECT_EQ(screen::MouseX(mouse), c.x) << c.units_x;
    EXPECT_EQ(screen::MouseY(mouse), c.y) << c.units_y;
  }
}

TEST_F(MouseLayer, ResetInGraphicsModeAndInAnUnknownMode) {
  StartMachine(true);
  platform::SetVideoMode(platform::kGraphicsMode);
  screen::Mouse mouse;
  screen::ResetMouse(mouse);
  // Only x is halved here: 639 >> 1 = 319, while y stays 199.
  platform::SetMouseUnits(639, 199);
  EXPECT_EQ(screen::MouseX(mouse), 319);
  EXPECT_EQ(screen::MouseY(mouse), 199);

  platform::SetVideoMode(0x12);
  screen::Mouse other;
  screen::ResetMouse(other);
  platform::SetMouseUnits(321, 123);
  EXPECT_EQ(screen::MouseX(other), 321);  // the driver's own units
  EXPECT_EQ(screen::MouseY(other), 123);
}

TEST_F(MouseLayer, ButtonsAreBitsZeroAndOne) {
  StartMachine(true);
  screen::Mouse mouse;
  screen::ResetMouse(mouse);
  struct Case {
    std::uint16_t bits;
    bool left, right;
  };
  // 4 sets only bit 2, which must count for neither button; 7 adds it to both and changes nothing.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                        Case{3, true, true}, Case{4, false, false}, Case{7, true, true}}) {
    platform::SetMouseButtons(c.bits);
    EXPECT_EQ(screen::LeftButtonDown(mouse), c.left) << c.bits;
    EXPECT_EQ(screen::RightButtonDown(mouse), c.right) << c.bits;
  }
}

TEST_F(MouseLayer, WindowClampsThePointer) {
  StartMachine(true);
  screen::Mouse mouse;
  screen::ResetMouse(mouse);
  platform::SetVideoMode(platform::kGraphicsMode);
  platform::SetMouseUnits(0, 0);
  // The pointer already stands outside when the window is set, so it must be brought in to the
  // near corner. The far corner is 100 · 8 = 800 by 150 · 8 = 1200 units, which holds 5000 back to
  // (100, 150).
  screen::SetMouseWindow(mouse, 10, 20, 100, 150);
  EXPECT_EQ(screen::MouseX(mouse), 10);
  EXPECT_EQ(screen::MouseY(mouse), 20);
  platform::SetMouseUnits(5000, 5000);
  EXPECT_EQ(screen::MouseX(mouse), 100);
  EXPECT_EQ(screen::MouseY(mouse), 150);
}

}  // namespace
