// Where the 320×200 frame goes in the window: the window size to open, the 4:3 letterbox inside
// any window size, and the mapping from a window position back to the frame pixel shown there.
// Plain arithmetic, kept apart from SDL so that it can be checked on its own.
#pragma once

namespace platform {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct WindowSize {
  int w = 0, h = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

struct FramePoint {
  int x = 0, y = 0;
  friend bool operator==(const FramePoint&, const FramePoint&) = default;
};

// scale N > 0 gives 320N × 240N; otherwise the largest of 1280×960, 960×720 and 640×480 that fits
// the desktop area given (640×480 when none does).
WindowSize ChooseWindowSize(int scale, int desktop_w, int desktop_h);

// The largest 4:3 rectangle inside a window of w × h, centred: a 320×200 screen was shown on a
// 4:3 monitor, so its pixels are taller than wide.
WindowRect Letterbox(int w, int h);

// The frame column and row shown at window position (wx, wy) when the frame fills dst: floor of
// the offset scaled to 320 (200), clamped into the frame. The drawing uses the same mapping, so
// the pointer always names the pixel under it.
FramePoint WindowToFrame(int wx, int wy, const WindowRect& dst);
int WindowToFrameColumn(int wx, const WindowRect& dst);
int WindowToFrameRow(int wy, const WindowRect& dst);
// The same for a picture of any number of columns or rows filling dst (the text screen's 640×400
// shows in the same letterbox).
int WindowToColumn(int wx, const WindowRect& dst, int columns);
int WindowToRow(int wy, const WindowRect& dst, int rows);

}  // namespace platform
