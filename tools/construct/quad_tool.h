// The quad tool (page 1, tool 5): an axis-aligned rectangle in one of the coordinate planes,
// from two opposite corners pressed in one pane and a depth pressed in another, as four corners
// and two triangles in a picked colour.
#pragma once

#include <array>

#include "model/model.h"
#include "model/model_edit.h"
#include "shell/vek_state.h"
#include "tools/construct/click_points.h"
#include "tools/construct/colour_pick.h"

namespace construct {

// C1 (a1, b1), C2 (a2, b2), C3 (a1, b2), C4 (a2, b1) in the plane case's in-plane axes, with the
// plane coordinate of P3.
std::array<model::ModelPoint, 4> QuadCorners(const CollectedPoints& points);

// The two triangles by corner number 1–4: (C4, C1, C2) and (C3, C1, C2), sharing the diagonal
// between the two pressed corners.
inline constexpr std::array<CornerTriple, 2> kQuadTriangles{{{4, 1, 2}, {3, 1, 2}}};

// Returns what it added for the undo record: built, its 4 points and 2 triangles; refused, with
// the refusal tone before any press (no room for 4 points and 2 triangles, or no press can be
// taken), or stopped by the window closing, nothing.
model::Edit QuadTool(shell::VekState& state);

}  // namespace construct
