// icon_preview: shows the packed icon file the way the modeller's panel draws it, for the docs:
// the three panel pages (white drawing on black, the selected page and one tool each in the
// negative, cells outlined in red), and below them all 18 icons in file order. Reads
// "iconfile.dat" in the working directory; ends at the first key.
#include <cstdint>
#include <vector>

#include "platform/dos_file.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace {

constexpr std::uint8_t kBlack = 255;
constexpr std::uint8_t kWhite = 254;
constexpr std::uint8_t kRed = 253;
constexpr std::uint8_t kGrey = 252;
constexpr int kIconBytes = 128;

bool IconBit(const std::vector<std::uint8_t>& file, int n, int column, int row) {
  const std::size_t at = static_cast<std::size_t>(kIconBytes * (n - 1) + 4 * column + row / 8);
  if (at >= file.size()) return false;
  return (file[at] & (128 >> (row % 8))) != 0;
}

// A set bit is the sheet's background: black, or white when the icon is the selected one.
void DrawPackedIcon(const std::vector<std::uint8_t>& file, int n, int x, int y, bool selected,
                    platform::PixelFrame& frame) {
  for (int c = 0; c < 32; ++c) {
    for (int r = 0; r < 32; ++r) {
      const bool background = IconBit(file, n, c, r);
      const std::uint8_t colour = background != selected ? kBlack : kWhite;
      screen::PutPixel(static_cast<std::int16_t>(x + c), static_cast<std::int16_t>(y + r), colour,
                       frame);
    }
  }
}

// One panel page at (x, y): 3×3 cells of 33 pixels, page buttons on top.
void DrawPage(const std::vector<std::uint8_t>& file, int page, const int (&tools)[6],
              int selected_tool, int x, int y, platform::PixelFrame& frame) {
  // Cells without a tool stay black.
  screen::DrawRect(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                   static_cast<std::int16_t>(x + 100), static_cast<std::int16_t>(y + 99), kBlack,
                   true, frame);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const auto x1 = static_cast<std::int16_t>(x + 33 * col);
      const auto y1 = static_cast<std::int16_t>(y + 33 * row);
      screen::DrawRect(x1, y1, static_cast<std::int16_t>(x1 + 33),
                       static_cast<std::int16_t>(y1 + 33), kRed, false, frame);
    }
  }
  for (int b = 0; b < 3; ++b)
    DrawPackedIcon(file, b + 1, x + 1 + 33 * b, y + 1, b + 1 == page, frame);
  for (int t = 0; t < 6; ++t) {
    if (tools[t] == 0) continue;
    DrawPackedIcon(file, tools[t], x + 1 + 33 * (t % 3), y + 34 + 33 * (t / 3),
                   t + 1 == selected_tool, frame);
  }
}

}  // namespace

int main() {
  platform::Init("icon_preview");
  const std::vector<std::uint8_t> file = platform::ReadFileOrStop("iconfile.dat");
  screen::SetGraphicsMode();
  screen::SetPaletteEntry(kBlack, 0, 0, 0);
  screen::SetPaletteEntry(kWhite, 255, 255, 255);
  screen::SetPaletteEntry(kRed, 255, 0, 0);
  screen::SetPaletteEntry(kGrey, 24, 24, 24);
  platform::PixelFrame& frame = screen::VgaFrame();
  screen::ClearFrame(frame, kGrey);

  const int page1[6] = {4, 5, 7, 8, 9, 10};
  const int page2[6] = {4, 8, 14, 0, 0, 0};
  const int page3[6] = {4, 8, 11, 6, 12, 13};
  DrawPage(file, 1, page1, 2, 4, 4, frame);
  DrawPage(file, 2, page2, 3, 110, 4, frame);
  DrawPage(file, 3, page3, 3, 216, 4, frame);
  for (int n = 1; n <= 18; ++n) {
    const int i = n - 1;
    DrawPackedIcon(file, n, 5 + 35 * (i % 9), 120 + 38 * (i / 9), false, frame);
  }

  platform::ReadKey();
  screen::SetTextMode();
  platform::Exit(0);
}
