// Page 1 tool 4: three of the model's points picked on the small rendering, then a colour from
// the standard palette, make one new triangle.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "shell/vek_state.h"

namespace rendered {

// The colour the user clicked: its palette index and the DefaultPalette components there.
struct TriangleColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  std::uint8_t colour = 0;
};

// Corner steps until three points are picked (consecutive picks differ; a held button picks each
// point it is moved onto), or another panel cell
// is chosen, or a right press was seen during a step that then ended with a pick. Then the
// colour step, after which TriangleCount is one higher and the two records hold the triangle:
// corners and palette index in new_triangle, components and index in colour. A model that
// already has the most triangles a model file keeps gets the refusal tone instead of the colour
// step. Without a triangle, BasePalette goes back into the DAC.
void AddTriangleTool(shell::VekState& state, model::ModelTriangle& new_triangle,
                     TriangleColour& colour);

// The main loop's merge after the tool added a triangle: the new-triangle record becomes slot
// TriangleCount, with the colour record's components and index. A count outside the table
// changes nothing.
void MergeNewTriangle(model::Model& model, const model::ModelTriangle& new_triangle,
                      const TriangleColour& colour);

}  // namespace rendered
