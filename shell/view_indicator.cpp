// The cursor is one pixel at (CursorX + 10, CursorY); whatever it covers is kept in SavedPixel
// so that drawing under it can be followed by putting it back and taking the new colour.
#include "shell/view_indicator.h"

#include "screen/screen.h"

namespace shell {
namespace {

std::int16_t CursorScreenX(const CursorState& cursor) {
  return static_cast<std::int16_t>(cursor.CursorX + 10);
}

void RepaintCursor(CursorState& cursor, const model::ColourRoles& roles,
                   platform::PixelFrame& frame) {
  cursor.SavedPixel = screen::GetPixel(CursorScreenX(cursor), cursor.CursorY, frame);
  screen::PutPixel(CursorScreenX(cursor), cursor.CursorY, roles.ColourWhite, frame);
}

}  // namespace

void ClearViewIndicator(const model::ColourRoles& roles, platform::PixelFrame& frame) {
  screen::DrawRect(0, 129, 9, 137, roles.ColourBlack, true, frame);
}

void DrawViewIndicator(int pane, CursorState& cursor, const model::ColourRoles& roles,
                       platform::PixelFrame& frame) {
  for (const IndicatorBlock& block : kIndicatorBlocks) {
    if (block.pane != pane) continue;
    ClearViewIndicator(roles, frame);
    screen::PutPixel(CursorScreenX(cursor), cursor.CursorY, cursor.SavedPixel, frame);
    screen::DrawRect(block.x1, block.y1, block.x2, block.y2, roles.ColourBlue, true, frame);
    RepaintCursor(cursor, roles, frame);
  }
}

void RefreshCursorPixel(int code, CursorState& cursor, const model::ColourRoles& roles,
                        platform::PixelFrame& frame) {
  if (code < 1 || code > 9) return;
  screen::PutPixel(CursorScreenX(cursor), cursor.CursorY, cursor.SavedPixel, frame);
  RepaintCursor(cursor, roles, frame);
}

}  // namespace shell
