// The screen library: mode switching, DAC access and drawing on 320×200 frames of palette
// indices. It keeps no state; every drawing routine takes the frame it draws into.
#pragma once

#include <cstdint>
#include <numbers>
#include <span>

#include "platform/pixel_frame.h"

namespace screen {

using PixelFrame = platform::PixelFrame;

inline constexpr int kWidth = platform::kFrameWidth;
inline constexpr int kHeight = platform::kFrameHeight;

// ---- Video modes -----------------------------------------------------------------------------

// Mode 13h (320×200, 256 colours); entering it clears video memory and loads the BIOS palette.
void SetGraphicsMode();
// Mode 3 (80×25 colour text).
void SetTextMode();
// The visible frame: mode 13h video memory.
PixelFrame& VgaFrame();

// ---- Palette (DAC) ---------------------------------------------------------------------------

// The DAC keeps the low six bits of each component: a written 255 is 63 there. Nothing above
// the platform reads the DAC back; the programs keep the palettes they load as values
// (palette_copy.h).
void SetPaletteEntry(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// ---- Drawing -----------------------------------------------------------------------------------

// Pixels outside x 0–319, y 0–199 are not written; reading one gives 0.
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour, PixelFrame& frame);
std::uint8_t GetPixel(std::int16_t x, std::int16_t y, const PixelFrame& frame);

// Both end points are drawn; which pixels lie between depends on which end comes first.
// Off-frame pixels of the line are dropped one by one.
void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::uint8_t colour, PixelFrame& frame);

// The outline covers both end columns and rows; the filled form leaves out the right-hand
// column (columns min(x1,x2) … max(x1,x2) − 1, rows min(y1,y2) … max(y1,y2)).
void DrawRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              std::uint8_t colour, bool filled, PixelFrame& frame);

// Scanline fill of a four-vertex polygon, clipped to the frame; a triangle repeats its first
// vertex as the fourth. Each row is filled from its leftmost to its rightmost edge crossing,
// the right-hand crossing itself excluded.
void FillQuad(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t x3,
              std::int16_t y3, std::int16_t x4, std::int16_t y4, std::uint8_t colour,
              PixelFrame& frame);
// A triangle's corners and colour, for the forms that draw many at once.
struct ScreenTriangle {
  std::int16_t x1, y1, x2, y2, x3, y3;
  std::uint8_t colour;
};
// FillQuad (x1, y1, x2, y2, x3, y3, x1, y1, colour) of each triangle in turn, without the
// quad's set-up.
void FillTriangles(std::span<const ScreenTriangle> triangles, PixelFrame& frame);
// DrawLine of each triangle's sides in turn, 1→2, 2→3 and 3→1, in one colour.
void OutlineTriangles(std::span<const ScreenTriangle> triangles, std::uint8_t colour,
                      PixelFrame& frame);

// Fills pixels x_left … x_right − 1 of row y; the part outside the frame is dropped.
void FillSpan(std::int16_t x_left, std::int16_t x_right, std::int16_t y, std::uint8_t colour,
              PixelFrame& frame);

// All 64,000 pixels set to colour.
void ClearFrame(PixelFrame& frame, std::uint8_t colour);

// ---- Angles ----------------------------------------------------------------------------------

constexpr double DegToRad(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace screen
