// Packs the icon sheet from the screen into the icon file: icon by icon, column by column, eight
// rows to a byte with the top row in bit 7.
#include "import/icon_sheet.h"

#include <span>

#include "platform/dos_file.h"
#include "platform/pixel_frame.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace import {
namespace {

// Packs the sheet shown in the frame; its background is the colour of pixel (1, 1).
IconFileBytes PackIcons(const platform::PixelFrame& frame) {
  const std::uint8_t background = screen::GetPixel(1, 1, frame);
  IconFileBytes bytes{};
  std::size_t n = 0;
  for (int i = 0; i < kSheetRows; ++i) {
    for (int j = 0; j < kSheetColumns; ++j) {
      for (int c = 0; c < kIconSize; ++c) {
        for (int b = 0; b < kIconSize / 8; ++b) {
          int value = 0;
          for (int k = 0; k < 8; ++k) {
            const auto x = static_cast<std::int16_t>(kIconSize * j + c);
            const auto y = static_cast<std::int16_t>(kIconSize * i + 8 * b + k);
            if (screen::GetPixel(x, y, frame) == background) value += 128 >> k;
          }
          bytes[n++] = static_cast<std::uint8_t>(value);
        }
      }
    }
  }
  return bytes;
}

}  // namespace

void PackIconSheet() {
  const IconFileBytes bytes = PackIcons(screen::VgaFrame());
  platform::ReplaceFileOrStop("iconfile.dat", std::span<const std::uint8_t>(bytes));
  platform::Delay(2000);
}

}  // namespace import
