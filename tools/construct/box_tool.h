// The box tool (page 1, tool 2): two opposite corners entered as ordinary points, a colour, then
// the six other corners and the twelve triangles of an axis-aligned box.
#pragma once

#include <array>

#include "model/model.h"
#include "model/model_edit.h"
#include "shell/vek_state.h"
#include "tools/construct/colour_pick.h"

namespace construct {

// Corners 3–8 of the box with entered corners A (corner 1) and B (corner 2).
std::array<model::ModelPoint, 6> BoxCorners(const model::ModelPoint& a, const model::ModelPoint& b);

// The twelve triangles by box corner number 1–8, two for each face, in the order they are
// appended; their windings are as they come, not made consistent.
inline constexpr std::array<CornerTriple, 12> kBoxTriangles{{
    {1, 8, 3},
    {8, 3, 4},  // x = Ax
    {5, 6, 7},
    {6, 7, 2},  // x = Bx
    {1, 3, 7},
    {1, 5, 7},  // z = Az
    {1, 8, 5},
    {8, 5, 6},  // y = Ay
    {3, 4, 7},
    {4, 7, 2},  // y = By
    {4, 8, 6},
    {4, 6, 2},  // z = Bz
}};

// Runs the tool to its end and returns what it added for the undo record. Built: the box's 8
// points and 12 triangles. Refused, with the refusal tone before any press is taken, nothing:
// the model has no room for the box, or neither step of the corner entry could ever act (a
// started point that counts as complete, or an incomplete one already completed once). Stopped
// (the corner entry came to such a dead end after the first corner, with the refusal tone, or
// the window was closed): the points the entries added, so the undo tool takes them back.
model::Edit BoxTool(shell::VekState& state);

}  // namespace construct
