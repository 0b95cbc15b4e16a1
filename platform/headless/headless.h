// What the headless machine keeps for tests in the same process, and the input a test can give
// it directly: every event line, the virtual time, the driver's raw position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/default_palette.h"
#include "platform/pixel_frame.h"
#include "platform/text_screen.h"

namespace platform {

// The lines the event log got ("beep 550 100", "mode 13h", ...), also without VEK_LOG.
const std::vector<std::string>& EventLines();
// Virtual time: 1 ms a poll plus the length of every tone and delay.
std::uint64_t VirtualTime();
// Polls of the mouse and keyboard so far (script time).
std::uint64_t PollCount();
// The text screen as it stands.
const TextScreen& TextScreenNow();

// Direct input for tests: the driver position in driver units (clamped to the limits), the
// button bits, keys into the keyboard buffer.
void SetMouseUnits(int x, int y);
void SetMouseButtons(std::uint16_t buttons);
void PushKeys(std::string_view keys);

}  // namespace platform
