// For now the loop keeps the first screen up, with the cursor pixel following the mouse, until
// the quit key "2" or a closed window; the panel and the tools come with the full main loop.
#include "shell/main_loop.h"

#include "platform/platform.h"
#include "screen/screen.h"

namespace shell {

LoopEnd MainLoop(VekState& state) {
  platform::PixelFrame& vga = screen::VgaFrame();
  CursorState& c = state.cursor;
  c.CursorX = static_cast<std::int16_t>(screen::MouseX(state.mouse) - 10);
  c.CursorY = screen::MouseY(state.mouse);
  c.SavedPixel = screen::GetPixel(static_cast<std::int16_t>(c.CursorX + 10), c.CursorY, vga);
  while (true) {
    const auto x = static_cast<std::int16_t>(screen::MouseX(state.mouse) - 10);
    const std::int16_t y = screen::MouseY(state.mouse);
    if (x != c.CursorX || y != c.CursorY) {
      screen::PutPixel(static_cast<std::int16_t>(c.CursorX + 10), c.CursorY, c.SavedPixel, vga);
      c.CursorX = x;
      c.CursorY = y;
      c.SavedPixel = screen::GetPixel(static_cast<std::int16_t>(x + 10), y, vga);
      screen::PutPixel(static_cast<std::int16_t>(x + 10), y, c.DrawColour, vga);
    }
    if (platform::CloseRequested()) break;
    if (platform::KeyWaiting() && platform::ReadKey() == '2') break;
  }
  screen::SetTextMode();
  return LoopEnd::kQuit;
}

}  // namespace shell
