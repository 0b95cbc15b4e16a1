// The layer works in screen pixels and the driver in its own units; the shifts convert both
// ways, so the same shifts serve positions and limits whatever mode the screen is in.
#include "screen/mouse.h"

#include "platform/platform.h"

namespace screen {
namespace {

// The shifts for the current video mode: text modes 3 and 3, 320-pixel graphics modes 1 and 0.
void ChooseMouseShifts(Mouse& mouse) {
  switch (platform::GetVideoMode()) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x07:
      mouse.MouseShiftX = 3;  // text modes: driver units are 8 per character cell
      mouse.MouseShiftY = 3;
      break;
    case 0x04:
    case 0x05:
    case 0x0D:
    case 0x13:
      mouse.MouseShiftX = 1;  // 320-pixel modes: the driver counts 640 across
      mouse.MouseShiftY = 0;
      break;
    default:
      mouse.MouseShiftX = 0;
      mouse.MouseShiftY = 0;
      break;
  }
}

}  // namespace

void ResetMouse(Mouse& mouse) {
  mouse.MousePresent = platform::MouseDriverReset();
  if (mouse.MousePresent) ChooseMouseShifts(mouse);
}

std::int16_t MouseX(const Mouse& mouse) {
  if (!mouse.MousePresent) return 0;
  // A logical shift of the unsigned 16-bit register.
  return static_cast<std::int16_t>(platform::MouseDriverQuery().x >> mouse.MouseShiftX);
}

std::int16_t MouseY(const Mouse& mouse) {
  if (!mouse.MousePresent) return 0;
  return static_cast<std::int16_t>(platform::MouseDriverQuery().y >> mouse.MouseShiftY);
}

bool LeftButtonDown(const Mouse& mouse) {
  return mouse.MousePresent && (platform::MouseDriverQuery().buttons & 1) != 0;
}

bool RightButtonDown(const Mouse& mouse) {
  return mouse.MousePresent && (platform::MouseDriverQuery().buttons & 2) != 0;
}

void EndLeftPress(const Mouse& mouse) {
  if (mouse.MousePresent) platform::MouseDriverForgetHeld(1);
}

void EndRightPress(const Mouse& mouse) {
  if (mouse.MousePresent) platform::MouseDriverForgetHeld(2);
}

void SetMouseWindow(const Mouse& mouse, std::int16_t x_min, std::int16_t y_min, std::int16_t x_max,
                    std::int16_t y_max) {
  if (!mouse.MousePresent) return;
  auto units = [](std::int16_t pixels, std::uint8_t shift) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(pixels) << shift);
  };
  platform::MouseDriverSetHorizontalLimits(units(x_min, mouse.MouseShiftX),
                                           units(x_max, mouse.MouseShiftX));
  platform::MouseDriverSetVerticalLimits(units(y_min, mouse.MouseShiftY),
                                         units(y_max, mouse.MouseShiftY));
}

}  // namespace screen
