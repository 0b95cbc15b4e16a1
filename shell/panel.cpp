// Drawing the icon panel. Pages 2 and 3 have fewer tools than page 1, so they first blacken the
// cells they do not fill and put the outlines back over them.
#include "shell/panel.h"

#include <cstddef>

#include "screen/screen.h"

namespace shell {

// Every pixel of the 32×32 square is written, background included, so a new icon fully replaces
// the one before it without clearing first.
void DrawIcon(std::int16_t x, std::int16_t y, int n, const IconSet& icons, bool highlighted,
              const model::ColourRoles& roles, platform::PixelFrame& frame) {
  // Slot 0 of the icon array exists but is never drawn, which lets 0 mean no icon.
  if (n < 1 || n > 14) return;
  // A set bit is the sheet's background.
  const std::uint8_t background = highlighted ? roles.ColourWhite : roles.ColourBlack;
  const std::uint8_t drawing = highlighted ? roles.ColourBlack : roles.ColourWhite;
  const auto& icon = icons.icon[static_cast<std::size_t>(n)];
  for (std::size_t c = 0; c < 32; ++c) {
    for (std::size_t r = 0; r < 32; ++r) {
      screen::PutPixel(static_cast<std::int16_t>(x + static_cast<int>(c)),
                       static_cast<std::int16_t>(y + static_cast<int>(r)),
                       icon[c][r] ? background : drawing, frame);
    }
  }
}

void DrawPanel(int page, int tool, const IconSet& icons, const model::ColourRoles& roles,
               platform::PixelFrame& frame) {
  for (int p = 1; p <= 3; ++p) {
    // Pages 1–3 always have a button cell, so the pointer is not null here.
    const PanelCell* cell = FindPanelCell(PageButtonCell(p));
    DrawIcon(cell->icon_x, cell->icon_y, p, icons, p == page, roles, frame);
  }
  if (page < 1 || page > 3) return;
  if (page == 2) {
    // This must come before the icons, which it would otherwise erase; it also covers inner
    // outlines such as x 243, hence the redraw.
    screen::DrawRect(211, 34, 310, 99, roles.ColourBlack, true, frame);
    DrawCellOutlines(0, roles.ColourRed, frame);
  } else if (page == 3) {
    screen::DrawRect(211, 67, 310, 99, roles.ColourBlack, true, frame);
    DrawCellOutlines(0, roles.ColourRed, frame);
  }
  for (int k = 1; k <= 6; ++k) {
    const int n = ToolIcon(page, k);
    if (n == 0) continue;
    // Tool order is not keypad order: tool 4 gives cell 1, with its icon at (211, 67).
    const PanelCell* cell = FindPanelCell(kToolCells[static_cast<std::size_t>(k - 1)]);
    DrawIcon(cell->icon_x, cell->icon_y, n, icons, k == tool, roles, frame);
  }
}

void DrawCellOutlines(int code, std::uint8_t colour, platform::PixelFrame& frame) {
  for (const PanelCell& cell : kPanelCells) {
    // Neighbours share edges, so recolouring cell 5 alone also recolours x 243, the right edge of
    // cell 4.
    if (code == 0 || cell.code == code) {
      screen::DrawRect(cell.x1, cell.y1, cell.x2, cell.y2, colour, false, frame);
    }
  }
}

}  // namespace shell
