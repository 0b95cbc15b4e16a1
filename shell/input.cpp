// Every button test asks the mouse layer anew, so two tests in a row may see different moments;
// that is how the original behaves and what the latch rules rely on.
#include "shell/input.h"

#include <cctype>
#include <cstdlib>

#include "platform/platform.h"
#include "screen/screen.h"
#include "shell/panel_cell.h"
#include "shell/readout.h"
#include "shell/view_indicator.h"

namespace shell {

// Either case of the four keys works. Any other key, including the blank that InputStep stores
// when no key is waiting, leaves draw_colour as it was.
void ApplyColourKey(char key, const model::ColourRoles& roles, std::uint8_t& draw_colour) {
  // The cast keeps a negative char within the range std::tolower accepts.
  switch (std::tolower(static_cast<unsigned char>(key))) {
    case 'u':
      draw_colour = roles.ColourWhite;
      break;
    case 'i':
      draw_colour = roles.ColourBlue;
      break;
    case 'o':
      draw_colour = roles.ColourRed;
      break;
    case 'p':
      draw_colour = roles.ColourBlack;
      break;
    default:
      break;
  }
}
namespace {

bool ButtonDown(const screen::Mouse& mouse, Button button) {
  return button == Button::kLeft ? screen::LeftButtonDown(mouse) : screen::RightButtonDown(mouse);
}

}  // namespace

// A press counts from the second poll in a row that finds the button down: up, down, down, down,
// up gives false, false, true, true, false. The caller must pass the same latch each time, as it
// alone remembers the earlier poll.
bool HeldPress(const screen::Mouse& mouse, Button button, bool& latch) {
  if (ButtonDown(mouse, button)) {
    if (latch) return true;
    latch = true;
    return false;
  }
  latch = false;
  return false;
}

void EndPress(const screen::Mouse& mouse, Button button) {
  if (button == Button::kLeft) {
    screen::EndLeftPress(mouse);
  } else {
    screen::EndRightPress(mouse);
  }
}

namespace {

// The mouse position (mouse x − 10, mouse y) differs from (x, y).
bool CursorMoved(const screen::Mouse& mouse, std::int16_t x, std::int16_t y) {
  const auto nx = static_cast<std::int16_t>(screen::MouseX(mouse) - 10);
  const std::int16_t ny = screen::MouseY(mouse);
  return nx != x || ny != y;
}

}  // namespace

void UpdateCursor(VekState& state, std::uint8_t colour) {
  platform::PixelFrame& vga = screen::VgaFrame();
  CursorState& c = state.cursor;
  const auto nx = static_cast<std::int16_t>(screen::MouseX(state.mouse) - 10);
  const std::int16_t ny = screen::MouseY(state.mouse);
  if (CursorMoved(state.mouse, c.CursorX, c.CursorY)) {
    // The old pixel goes back before the new one is sampled. CursorMoved polls the mouse again, so
    // nx, ny may still be the old spot, and sampling first would save the cursor's own colour as
    // picture.
    screen::PutPixel(static_cast<std::int16_t>(c.CursorX + 10), c.CursorY, c.SavedPixel, vga);
    c.SavedPixel = screen::GetPixel(static_cast<std::int16_t>(nx + 10), ny, vga);
    screen::PutPixel(static_cast<std::int16_t>(nx + 10), ny, colour, vga);
  }
  c.CursorX = nx;
  c.CursorY = ny;
}

void PanelHitTest(VekState& state, bool& left_latch) {
  CursorState& c = state.cursor;
  PanelState& p = state.panel;
  // A closed window asks to quit, as the quit tool does; every loop that watches LastCell ends.
  if (platform::CloseRequested()) p.LastCell = kQuitRequest;
  // All cells share one latch, so the poll that first finds the button down only sets it and skips
  // that cell. The cells after it are tested in this pass, the skipped one in the next if the
  // button stays down.
  for (const PanelCell& cell : kPanelCells) {
    if (!HeldPress(state.mouse, Button::kLeft, left_latch)) continue;
    if (!screen::LeftButtonDown(state.mouse)) continue;
    const int cx = c.CursorX + 10;
    const int y = c.CursorY;
    if (cx < cell.hit_x1 || cx > cell.hit_x2 || y < cell.hit_y1 || y > cell.hit_y2) continue;
    // Holding the button on the cell already chosen does not choose it again.
    if (cell.code == p.LastCell) continue;
    // The quit code stays out of LastCell here, because storing it would end the loops that watch
    // for it; a hit on that cell can only change the page and tool.
    if (cell.code != kQuitRequest) p.LastCell = cell.code;
    if (const int page = PageOfCell(cell.code); page != 0) p.ActivePage = page;
    if (const int tool = ToolOfCell(cell.code); tool != 0) p.ActiveTool = tool;
    RefreshCursorPixel(p.LastCell, c, state.roles, screen::VgaFrame());
  }
}

// Takes the stored cursor x, which is mouse x − 10, so mouse x 5 at y 150 is −5 and still
// RightPane. The two upper corners belong to no pane.
int PaneAt(std::int16_t x, std::int16_t y) {
  if (y <= 99 && x >= 100 && x <= 199) return AbovePane;
  if (y >= 100 && x >= 100 && x <= 199) return FrontPane;
  if (y >= 100 && x <= 99) return RightPane;  // the left edge column too
  if (y >= 100 && x >= 200) return LeftPane;  // the right edge column too
  return kNoPane;
}

// CurrentPane keeps the last pane entered while the cursor is outside them all. PreviousPane
// therefore differs from it only in the pass that enters another pane, which is how InputStep
// knows to redraw the indicator.
void PaneHitTest(CursorState& cursor) {
  const int pane = PaneAt(cursor.CursorX, cursor.CursorY);
  // Compared with the pane last entered, not with its lagging copy: a jump straight into the
  // pane the copy names (at start-up, or after a tool cleared CurrentPane) is an entry too.
  const int previous = cursor.CurrentPane;
  if (pane != kNoPane) cursor.CurrentPane = pane;
  cursor.PreviousPane = previous;
  cursor.PaneUnderCursor = pane;
}

// Heights count up from the pane's bottom row: y 199 gives 0 and y 100 gives 99. The axis a pane
// cannot show keeps its initial value.
ModelCoordinates CursorModelCoordinates(std::int16_t x, std::int16_t y, int pane) {
  ModelCoordinates m;
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  switch (pane) {
    case FrontPane:
      m.x = s(x - 100);
      m.y = s(std::abs(y - 199));
      break;
    case AbovePane:
      m.x = s(x - 100);
      m.z = s(std::abs(y - 99));
      break;
    case RightPane:
      m.y = s(std::abs(y - 199));
      m.z = s(std::abs(x - 99));
      break;
    case LeftPane:
      m.y = s(std::abs(y - 199));
      m.z = s(x - 200);
      break;
    default:
      break;
  }
  return m;
}

void CoordinateReadout(VekState& state) {
  const CursorState& c = state.cursor;
  const int under = PaneAt(c.CursorX, c.CursorY);
  // Off the panes, the position is measured against the last one entered, so values can be
  // negative: x 50 with FrontPane gives −50.
  const int pane = under != kNoPane ? under : c.CurrentPane;
  const ModelCoordinates m = CursorModelCoordinates(c.CursorX, c.CursorY, pane);
  DrawCoordinateReadout(m.x, m.y, m.z, state.roles.ColourWhite, state.roles.ColourBlack,
                        state.glyphs, state.roles, screen::VgaFrame());
}

void InputStep(VekState& state, const InputPass& pass) {
  CursorState& c = state.cursor;
  const PanelState& p = state.panel;
  PanelHitTest(state);
  PaneHitTest(c);
  // Kept from before UpdateCursor stores the new position; otherwise the movement test below would
  // miss the move.
  const std::int16_t x = c.CursorX;
  const std::int16_t y = c.CursorY;
  UpdateCursor(state, c.DrawColour);
  if (pass.colour_keys) ApplyColourKey(c.LastKey, state.roles, c.DrawColour);
  const bool readout =
      !pass.readout_with_point_tool_only || PlaceChosen(kPointPlace, p.ActivePage, p.ActiveTool);
  if (CursorMoved(state.mouse, x, y) && readout) CoordinateReadout(state);
  // Cleared once used, so a key read at the end of one pass acts in the next pass only.
  c.LastKey = ' ';
  if (c.PreviousPane != c.CurrentPane) {
    DrawViewIndicator(c.CurrentPane, c, state.roles, screen::VgaFrame());
  }
  if (platform::KeyWaiting()) c.LastKey = platform::ReadKey();
}

void SavePaneSquare(VekState& state) {
  const platform::PixelFrame& vga = screen::VgaFrame();
  state.PaneSaveBuffer.resize(200 * 200);
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 200; ++y) {
      // Stored column by column: pixel (3, 5) is at 605. RestorePaneSquare must use the same
      // order.
      state.PaneSaveBuffer[static_cast<std::size_t>(x * 200 + y)] =
          screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), vga);
    }
  }
}

void RestorePaneSquare(const VekState& state) {
  platform::PixelFrame& vga = screen::VgaFrame();
  // A buffer too small for the square leaves the screen alone, as the loop would read past its
  // end.
  if (state.PaneSaveBuffer.size() < 200 * 200) return;
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 200; ++y) {
      screen::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       state.PaneSaveBuffer[static_cast<std::size_t>(x * 200 + y)], vga);
    }
  }
}

}  // namespace shell
