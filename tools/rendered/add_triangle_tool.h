// Page 1 tool 4: three of the model's points picked on the small rendering, then a colour from
// the standard palette, make one new triangle.
#pragma once

#include "model/model_edit.h"
#include "shell/vek_state.h"

namespace rendered {

// Corner steps until three points are picked (consecutive picks differ; a held button picks each
// point it is moved onto), or another panel cell is chosen, or a right press was seen during a
// step that then ended with a pick. Then the colour step, after which the triangle is appended
// with the corners, the palette index and its DefaultPalette components, and the append is
// returned. A model that already has the most triangles a model file keeps gets the refusal
// tone instead of the colour step. Without a triangle, BasePalette goes back into the DAC and
// nothing is returned.
model::Edit AddTriangleTool(shell::VekState& state);

}  // namespace rendered
