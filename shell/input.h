// The input primitives every loop of the modeller shares: the held-press test with its latches,
// the one-pixel cursor, the panel and pane hit tests, the cursor-to-model mapping, the coordinate
// readout, and one input pass of a tool loop.
#pragma once

#include <cstdint>

#include "shell/vek_state.h"

namespace shell {

// The cursor colour keys "u", "i", "o", "p" (either case): ColourWhite, ColourBlue, ColourRed,
// ColourBlack into draw_colour. Any other key leaves it.
void ApplyColourKey(char key, const model::ColourRoles& roles, std::uint8_t& draw_colour);

enum class Button { kLeft, kRight };

// True from the second test after the button went down, on every test while it stays down. The
// latch is shared by every test of that button.
bool HeldPress(const screen::Mouse& mouse, Button button, bool& latch);

// A press that has acted (added, deleted, moved or picked something) ends there: the button reads
// as up until it is let go, across every loop and every call of a tool.
void EndPress(const screen::Mouse& mouse, Button button);

// Moves the one-pixel cursor to the mouse, painting it in the colour.
void UpdateCursor(VekState& state, std::uint8_t colour);

// Lets a held left press on the icon panel select a page or a tool. The tools with latches of
// their own pass their left latch; the main loop's is LeftLatch.
void PanelHitTest(VekState& state, bool& left_latch);
inline void PanelHitTest(VekState& state) {
  PanelHitTest(state, state.cursor.LeftLatch);
}

// The pane at a cursor position (CursorX, CursorY), kNoPane outside the four panes.
int PaneAt(std::int16_t x, std::int16_t y);

// Updates PaneUnderCursor, CurrentPane and PreviousPane from the cursor. CurrentPane is the pane
// the cursor entered last, however it got there; PreviousPane differs from it for the one pass
// after a change, when the pane indicator is redrawn.
void PaneHitTest(CursorState& cursor);

struct ModelCoordinates {
  std::int16_t x = -1, y = -1, z = -1;
};
// Model coordinates at a cursor position for a pane; −1 for the axis the pane does not show.
ModelCoordinates CursorModelCoordinates(std::int16_t x, std::int16_t y, int pane);

// The coordinate row for the cursor, by the formulas of the pane the cursor is in, or of the pane
// last entered when it is in none.
void CoordinateReadout(VekState& state);

// How the main loop's input pass differs from that of the loops that wait for presses in the
// panes: the colour keys act on the key of the pass before, and the readout follows the cursor
// only while page 1's point tool is chosen.
struct InputPass {
  bool colour_keys = false;
  bool readout_with_point_tool_only = false;
};

// One input pass: the panel and the panes, the cursor, the readout when the cursor moved, the
// view indicator when the pane changed, and the key of the pass (a space when none waits).
void InputStep(VekState& state, const InputPass& pass = {});

// Copies between the screen square (0,0)–(199,199) and PaneSaveBuffer.
void SavePaneSquare(VekState& state);
void RestorePaneSquare(const VekState& state);

}  // namespace shell
