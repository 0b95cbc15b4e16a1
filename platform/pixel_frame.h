// The 320×200 frame of palette indices that mode 13h shows and that every drawing routine takes.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kFrameWidth = 320;
inline constexpr int kFrameHeight = 200;
inline constexpr int kFrameSize = kFrameWidth * kFrameHeight;

// Pixel (x, y) is byte y·320 + x.
using PixelFrame = std::array<std::uint8_t, kFrameSize>;

}  // namespace platform
