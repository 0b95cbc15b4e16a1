// The renderer run on the modeller's own state: the picture on the visible screen, its shades
// into the DAC, the pick tables into state.pick, and the cursor's saved pixel kept true to what
// is under it.
#include "tools/rendered/render_view.h"

#include <memory>

#include "render/render_model.h"
#include "screen/palette_copy.h"
#include "screen/screen.h"

namespace rendered {

void RenderView(shell::VekState& state, bool large_view) {
  if (!state.BackBuffer) state.BackBuffer = std::make_unique<platform::PixelFrame>();
  // The picture may be drawn over the cursor pixel: then what lies under the cursor now is the
  // new picture's, so a click that follows without a move names what is drawn there. Where the
  // picture left the cursor pixel alone the cursor stays painted and keeps what it covers.
  platform::PixelFrame& vga = screen::VgaFrame();
  shell::CursorState& c = state.cursor;
  const auto x = static_cast<std::int16_t>(c.CursorX + 10);
  const std::uint8_t cursor_pixel = screen::GetPixel(x, c.CursorY, vga);
  // The shades go in before anything polls, so the first frame shown has the picture's colours.
  screen::WriteChanges(render::RenderModel(state.model, state.view, large_view, state.trig,
                                           state.palettes.DefaultPalette, state.roles, state.glyphs,
                                           *state.BackBuffer, vga, state.pick));
  const std::uint8_t now = screen::GetPixel(x, c.CursorY, vga);
  if (now != cursor_pixel) c.SavedPixel = now;
}

}  // namespace rendered
