// The shaded, depth-sorted picture of the model in the small or the large view, drawn off
// screen and shown at once, and the pick tables the tools read back from it.
#pragma once

#include "model/colour_roles.h"
#include "model/model.h"
#include "platform/pixel_frame.h"
#include "render/pick_tables.h"
#include "render/view_state.h"
#include "screen/glyph.h"
#include "screen/palette_copy.h"

namespace render {

// Draws triangles 1…TriangleCount far to near, each filled in the palette index of its drawing
// position (or outlined in ColourRed in wireframe mode), the points in ColourWhite when shown,
// and returns each filled position's depth shade of its DefaultPalette colour, in drawing order:
// the entries the picture needs in the DAC, which the caller loads (the renderer never touches
// the DAC). On return visible and back_buffer both hold the picture, as drawing it off screen
// and copying it back once leaves them (it is drawn on visible, which nothing shows while a
// render runs, and copied to back_buffer). pick is rewritten completely.
//
// Counts are clamped to the tables: TriangleCount to 0…255, PointCount to 0…256. A triangle
// with a corner outside 1…256 keeps its drawing position (at depth key 0) but is never drawn
// and gets no shade, like a triangle outside the window. Positions without a shade are not in
// the list: their entries keep their colour. A wireframe picture has no shade.
screen::PaletteChanges RenderModel(const model::Model& model, const render::ViewState& view,
                                   bool large_view, const render::TrigTables& trig,
                                   const screen::Palette& default_palette,
                                   const model::ColourRoles& roles,
                                   const screen::GlyphTable& glyphs,
                                   platform::PixelFrame& back_buffer, platform::PixelFrame& visible,
                                   PickTables& pick);

}  // namespace render
