// The frame into the window surface. SDL's own window framebuffer (X shared memory) is drawn
// directly; scaling here rather than in a renderer keeps the picture on exactly the pixel
// mapping the pointer uses.
#include "platform/sdl/sdl_painter.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_geometry.h"

namespace platform {

WindowPainter::~WindowPainter() {
  if (scratch_ != nullptr) SDL_FreeSurface(scratch_);
}

void WindowPainter::Paint(SDL_Window* window, const std::uint8_t* pixels, int width, int height,
                          const std::array<DacEntry, 256>& dac) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  SDL_Surface* target = surface;
  if (surface->format->BytesPerPixel != 4) {
    // An unusual display depth: draw in 32 bits and let SDL convert.
    if (scratch_ == nullptr || scratch_->w != surface->w || scratch_->h != surface->h) {
      if (scratch_ != nullptr) SDL_FreeSurface(scratch_);
      scratch_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (scratch_ == nullptr) return;
    }
    target = scratch_;
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  Draw(*target, pixels, width, height, dac);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (target != surface) SDL_BlitSurface(target, nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window);
}

void WindowPainter::Draw(SDL_Surface& s, const std::uint8_t* pixels, int width, int height,
                         const std::array<DacEntry, 256>& dac) {
  std::array<Uint32, 256> colour{};
  for (int i = 0; i < 256; ++i) {
    const DacEntry& e = dac[i];
    colour[i] = SDL_MapRGB(s.format, DacTo8Bits(e.red), DacTo8Bits(e.green), DacTo8Bits(e.blue));
  }
  const WindowRect dst = Letterbox(s.w, s.h);
  columns_.resize(static_cast<std::size_t>(dst.w));
  for (int c = 0; c < dst.w; ++c) columns_[c] = WindowToColumn(dst.x + c, dst, width);

  const Uint32 black = SDL_MapRGB(s.format, 0, 0, 0);
  auto* surface = static_cast<Uint8*>(s.pixels);
  int previous_row = -1;
  for (int y = 0; y < s.h; ++y) {
    auto* line = reinterpret_cast<Uint32*>(surface + static_cast<std::ptrdiff_t>(y) * s.pitch);
    if (y < dst.y || y >= dst.y + dst.h) {
      std::fill(line, line + s.w, black);
      previous_row = -1;
      continue;
    }
    const int row = WindowToRow(y, dst, height);
    if (row == previous_row) {
      // The same frame row as the line above: copy that line.
      std::memcpy(line, surface + static_cast<std::ptrdiff_t>(y - 1) * s.pitch,
                  static_cast<std::size_t>(s.w) * 4);
      continue;
    }
    previous_row = row;
    std::fill(line, line + dst.x, black);
    const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(row) * width;
    for (int c = 0; c < dst.w; ++c) line[dst.x + c] = colour[src[columns_[c]]];
    std::fill(line + dst.x + dst.w, line + s.w, black);
  }
}

}  // namespace platform
