// Window size, letterbox and pointer mapping for the window back end.
#include "platform/sdl/sdl_geometry.h"

#include <algorithm>
#include <array>

#include "platform/pixel_frame.h"

namespace platform {
namespace {

// Offset o inside a span of length n shown with `cells` cells: floor(o·cells / n), clamped.
int Cell(int offset, int length, int cells) {
  if (length <= 0 || offset <= 0) return 0;
  const long long cell = static_cast<long long>(offset) * cells / length;
  return static_cast<int>(std::min<long long>(cell, cells - 1));
}

}  // namespace

WindowSize ChooseWindowSize(int scale, int desktop_w, int desktop_h) {
  if (scale > 0) return {320 * scale, 240 * scale};
  constexpr std::array<WindowSize, 3> kSizes{{{1280, 960}, {960, 720}, {640, 480}}};
  for (const WindowSize& s : kSizes) {
    if (s.w <= desktop_w && s.h <= desktop_h) return s;
  }
  return kSizes.back();
}

WindowRect Letterbox(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  WindowRect r;
  if (static_cast<long long>(w) * 3 > static_cast<long long>(h) * 4) {
    r.h = h;  // wider than 4:3: bars left and right
    r.w = static_cast<int>(static_cast<long long>(h) * 4 / 3);
  } else {
    r.w = w;  // taller than 4:3: bars above and below
    r.h = static_cast<int>(static_cast<long long>(w) * 3 / 4);
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

int WindowToFrameColumn(int wx, const WindowRect& dst) {
  return Cell(wx - dst.x, dst.w, kFrameWidth);
}

int WindowToFrameRow(int wy, const WindowRect& dst) {
  return Cell(wy - dst.y, dst.h, kFrameHeight);
}

int WindowToColumn(int wx, const WindowRect& dst, int columns) {
  return Cell(wx - dst.x, dst.w, columns);
}

int WindowToRow(int wy, const WindowRect& dst, int rows) {
  return Cell(wy - dst.y, dst.h, rows);
}

FramePoint WindowToFrame(int wx, int wy, const WindowRect& dst) {
  return {WindowToFrameColumn(wx, dst), WindowToFrameRow(wy, dst)};
}

}  // namespace platform
