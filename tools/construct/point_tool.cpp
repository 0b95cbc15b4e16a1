// The conditions of each step are tested in order and stop at the first false one, so a flag
// that blocks a step also keeps it from testing its button.
#include "tools/construct/point_tool.h"

#include <cstdint>

#include "screen/glyph.h"
#include "screen/mouse.h"
#include "screen/screen.h"
#include "shell/input.h"
#include "tools/construct/point_entry.h"
#include "tools/construct/refuse_press.h"

namespace construct {
namespace {

void Glyph(const shell::VekState& state, char c, int x, int y, std::uint8_t ink) {
  screen::DrawGlyph(c, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), ink,
                    state.roles.ColourBlack, state.glyphs, screen::VgaFrame());
}

void Count(const shell::VekState& state, int count, int x) {
  const std::uint8_t blue = state.roles.ColourBlue;
  Glyph(state, static_cast<char>('0' + count / 100), x, 70, blue);
  Glyph(state, static_cast<char>('0' + count / 10 % 10), x + 10, 70, blue);
  Glyph(state, static_cast<char>('0' + count % 10), x + 20, 70, blue);
}

// The status display: "D" and the point count, "T" and the triangle count, each count as three
// digits, and the two button marks "L X" and "R X".
void DrawPointStatus(const shell::VekState& state) {
  const std::uint8_t red = state.roles.ColourRed;
  const std::uint8_t blue = state.roles.ColourBlue;
  Glyph(state, 'D', 10, 70, red);
  Count(state, state.model.PointCount, 20);
  Glyph(state, 'T', 60, 70, red);
  Count(state, state.model.TriangleCount, 70);
  Glyph(state, 'L', 10, 40, red);
  Glyph(state, 'X', 20, 40, blue);
  Glyph(state, 'R', 40, 40, red);
  Glyph(state, 'X', 50, 40, blue);
}

}  // namespace

model::Edit PointTool(shell::VekState& state) {
  shell::CursorState& c = state.cursor;
  shell::PointEntry& e = state.entry;
  model::Model& m = state.model;
  DrawPointStatus(state);
  model::Edit step;
  if (!e.PointStarted && shell::HeldPress(state.mouse, shell::Button::kLeft, c.LeftLatch) &&
      screen::LeftButtonDown(state.mouse) && MayStartPoint(m) && PressPane(state) != 0) {
    if (!model::HasRoomFor(m, 1, 0)) {
      RefusePress(state);
    } else {
      Glyph(state, 'T', 20, 40, state.roles.ColourBlue);
      step += StartPointAtPress(state);
    }
  }
  if (!e.PointCompleted && shell::HeldPress(state.mouse, shell::Button::kRight, c.RightLatch) &&
      screen::RightButtonDown(state.mouse) && !LastPointComplete(m) && PressPane(state) != 0) {
    Glyph(state, 'T', 50, 40, state.roles.ColourBlue);
    CompletePointAtPress(state);
  }
  return step;
}

}  // namespace construct
