// The mouse layer of the modeller: reset and presence, the pointer in screen pixels, the two
// buttons, and the window the pointer is kept in. Everything is polled.
#pragma once

#include <cstdint>

namespace screen {

struct Mouse {
  bool MousePresent = false;
  // One screen pixel is 2^shift driver units on that axis; chosen once, at the reset.
  std::uint8_t MouseShiftX = 0;
  std::uint8_t MouseShiftY = 0;
};

// Driver function 0; with a driver present the shifts are chosen for the mode of the moment.
// The program calls it once, first thing, as the layer's start-up step.
void ResetMouse(Mouse& mouse);

// Each call asks the driver anew; 0 or false without a mouse.
std::int16_t MouseX(const Mouse& mouse);
std::int16_t MouseY(const Mouse& mouse);
bool LeftButtonDown(const Mouse& mouse);
bool RightButtonDown(const Mouse& mouse);

// The press of the button that is down now has done its work: the button reads as up until it
// has been let go, so holding it never repeats what the press did.
void EndLeftPress(const Mouse& mouse);
void EndRightPress(const Mouse& mouse);

// Keeps the pointer within the rectangle, given in screen pixels.
void SetMouseWindow(const Mouse& mouse, std::int16_t x_min, std::int16_t y_min, std::int16_t x_max,
                    std::int16_t y_max);

}  // namespace screen
