// Switching between the 320×200×256 graphics mode and colour text mode, and the visible frame.
#include "platform/platform.h"
#include "screen/screen.h"

namespace screen {

void SetGraphicsMode() {
  platform::SetVideoMode(platform::kGraphicsMode);
}

void SetTextMode() {
  platform::SetVideoMode(platform::kTextMode);
}

PixelFrame& VgaFrame() {
  return platform::VideoMemory();
}

}  // namespace screen
