// Paints the 320×200 frame (or the text screen's 640×400 pixels) through the DAC into an SDL
// window's surface: nearest neighbour into the 4:3 letterbox, black bars around it.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/pixel_frame.h"
#include "platform/platform.h"

namespace platform {

class WindowPainter {
 public:
  WindowPainter() = default;
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;
  ~WindowPainter();

  // Paints and shows the frame in the window at its present size.
  void Paint(SDL_Window* window, const PixelFrame& frame, const std::array<DacEntry, 256>& dac) {
    Paint(window, frame.data(), kFrameWidth, kFrameHeight, dac);
  }
  // The same for width × height pixels of DAC indices, row after row.
  void Paint(SDL_Window* window, const std::uint8_t* pixels, int width, int height,
             const std::array<DacEntry, 256>& dac);

 private:
  void Draw(SDL_Surface& s, const std::uint8_t* pixels, int width, int height,
            const std::array<DacEntry, 256>& dac);

  SDL_Surface* scratch_ = nullptr;  // 32-bit stand-in for a window surface of another depth
  std::vector<int> columns_;        // frame column of each letterbox column
};

}  // namespace platform
