// picgrab's crop step: a 100×100 frame moved over the decoded picture with the digit keys, and
// the framed square written with the picture's palette as a view image.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "import/picture_decoder.h"
#include "platform/default_palette.h"
#include "platform/pixel_frame.h"
#include "platform/platform.h"

namespace import {

inline constexpr int kCropSize = 100;
// The square stays on the screen: its top-left corner keeps to 0–220 and 0–100.
inline constexpr int kCropLeftmost = 0;
inline constexpr int kCropRightmost = platform::kFrameWidth - kCropSize;
inline constexpr int kCropTopmost = 0;
inline constexpr int kCropBottommost = platform::kFrameHeight - kCropSize;

// 256 entries of red, green, blue and a line end, 100·100 pixels, a final line end.
inline constexpr std::size_t kViewImageSize = 256 * 5 + kCropSize * kCropSize + 2;

using Palette = platform::DacTable;

struct CropFrame {
  std::int16_t x0 = 0;  // top-left corner of the square
  std::int16_t y0 = 0;
};

// Runs the crop loop on the screen until "5" and writes the view image under output_name.
// screen_copy is the program's copy of the screen, used to erase the outline. With a photo
// (a PNG or JPEG picture), "+" and "-" scale it up and down a step about the square's centre;
// the frame colour and the palette written are then those of the picture as now shown. shown
// is the palette the decoder loaded, as the DAC keeps it (without the frame colour's red); it
// follows every zoom.
void CropAndWriteViewImage(std::string_view output_name, platform::PixelFrame& screen_copy,
                           ShownPhoto* photo, screen::Palette& shown);

}  // namespace import
