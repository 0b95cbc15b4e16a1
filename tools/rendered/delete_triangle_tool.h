// Page 2 tool 2: the triangle clicked on the large rendering is deleted. The renderer fills each
// triangle in the palette index of its drawing position, so the index under the cursor names
// the triangle through DepthOrder.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "model/model_edit.h"
#include "render/pick_tables.h"
#include "shell/vek_state.h"

namespace rendered {

// The triangle drawn in a palette index by the last render, or 0 when the index is not one of
// 1…TriangleCount (the background, the points, the edges, the UI colours by default).
int ClickedTriangle(std::uint8_t index, const render::DepthTable& order, const model::Model& model);

// Runs until a triangle is deleted, another panel cell is chosen, or key "2" is read. A click
// left of x 210 on no triangle gives a 1000 Hz tone; every such click sets LastCell to 5. Returns
// the deletion (model::DeleteTriangle), or nothing.
model::Edit DeleteTriangleTool(shell::VekState& state);

}  // namespace rendered
