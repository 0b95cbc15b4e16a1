// The crop frame of picgrab: its colour, its moves, its outline and the view image it cuts.
#include "import/crop_frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/dos_file.h"
#include "screen/screen.h"

namespace import {
namespace {

// The least-used palette index of the square; among equal counts the highest index.
std::uint8_t LeastUsedColour(const platform::PixelFrame& frame, const CropFrame& crop) {
  std::array<std::int16_t, 256> colour_use_count{};
  for (int x = 0; x < kCropSize; ++x) {
    for (int y = 0; y < kCropSize; ++y) {
      const std::uint8_t v = screen::GetPixel(static_cast<std::int16_t>(crop.x0 + x),
                                              static_cast<std::int16_t>(crop.y0 + y), frame);
      ++colour_use_count[v];
    }
  }
  int candidate = 0;
  for (int i = 0; i < 256; ++i) {
    if (colour_use_count[static_cast<std::size_t>(i)] <=
        colour_use_count[static_cast<std::size_t>(candidate)]) {
      candidate = i;
    }
  }
  return static_cast<std::uint8_t>(candidate);
}

// "8" up, "2" down, "4" left, "6" right, one pixel; a key that would take the square off the
// screen leaves it where it is, as do all other keys.
void MoveCropFrame(char key, CropFrame& crop) {
  int x0 = crop.x0;
  int y0 = crop.y0;
  switch (key) {
    case '8':
      --y0;
      break;
    case '2':
      ++y0;
      break;
    case '4':
      --x0;
      break;
    case '6':
      ++x0;
      break;
    default:
      return;
  }
  crop.x0 = static_cast<std::int16_t>(std::clamp(x0, kCropLeftmost, kCropRightmost));
  crop.y0 = static_cast<std::int16_t>(std::clamp(y0, kCropTopmost, kCropBottommost));
}

// The outline one pixel outside the square; its parts off the screen are not drawn.
void DrawCropOutline(const CropFrame& crop, std::uint8_t colour, platform::PixelFrame& frame) {
  const auto left = static_cast<std::int16_t>(crop.x0 - 1);
  const auto top = static_cast<std::int16_t>(crop.y0 - 1);
  const auto right = static_cast<std::int16_t>(crop.x0 + kCropSize);
  const auto bottom = static_cast<std::int16_t>(crop.y0 + kCropSize);
  screen::DrawLine(left, top, right, top, colour, frame);
  screen::DrawLine(left, bottom, right, bottom, colour, frame);
  screen::DrawLine(left, top, left, bottom, colour, frame);
  screen::DrawLine(right, bottom, right, top, colour, frame);
}

// The view image of the square: the palette, then the pixels column by column.
std::vector<std::uint8_t> BuildViewImage(const platform::PixelFrame& frame, const Palette& palette,
                                         const CropFrame& crop) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kViewImageSize);
  for (const platform::DacEntry& e : palette) {
    bytes.insert(bytes.end(), {e.red, e.green, e.blue, 13, 10});
  }
  for (int x = 0; x < kCropSize; ++x) {
    for (int y = 0; y < kCropSize; ++y) {
      bytes.push_back(screen::GetPixel(static_cast<std::int16_t>(crop.x0 + x),
                                       static_cast<std::int16_t>(crop.y0 + y), frame));
    }
  }
  bytes.insert(bytes.end(), {13, 10});
  return bytes;
}

// Takes the picture on the screen for the crop: its frame colour (the least-used index of the
// square) turned red in the DAC. The palette the file gets is the picture's as shown, without
// the red: shown keeps it.
std::uint8_t TakeScreen(const CropFrame& crop, platform::PixelFrame& screen_copy) {
  platform::PixelFrame& vga = screen::VgaFrame();
  const std::uint8_t frame_colour = LeastUsedColour(vga, crop);
  screen::SetPaletteEntry(frame_colour, 255, 0, 0);
  screen_copy = vga;
  return frame_colour;
}

}  // namespace

void CropAndWriteViewImage(std::string_view output_name, platform::PixelFrame& screen_copy,
                           ShownPhoto* photo, screen::Palette& shown) {
  platform::PixelFrame& vga = screen::VgaFrame();
  CropFrame crop;
  // The file gets the picture's own colours: shown, which the frame colour's red is not in.
  std::uint8_t frame_colour = TakeScreen(crop, screen_copy);
  for (;;) {
    DrawCropOutline(crop, frame_colour, vga);
    if (!platform::KeyWaiting()) continue;
    const char key = platform::ReadKey();
    MoveCropFrame(key, crop);
    vga = screen_copy;
    if (key == '5') break;
    if (photo != nullptr && (key == '+' || key == '-') &&
        ZoomView(photo->picture, key == '+' ? 1 : -1, crop.x0 + kCropSize / 2,
                 crop.y0 + kCropSize / 2, photo->view)) {
      // The frame colour's register gets its colour back first: a picture of fewer colours
      // leaves the registers past them as they are.
      const platform::DacEntry& own = shown[frame_colour];
      screen::SetPaletteEntry(frame_colour, own.red, own.green, own.blue);
      ShowPhoto(*photo, shown);
      frame_colour = TakeScreen(crop, screen_copy);
    }
  }

  platform::ReplaceFileOrStop(output_name, BuildViewImage(vga, shown, crop));
}

}  // namespace import
