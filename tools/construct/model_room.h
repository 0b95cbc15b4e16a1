// Room in the model for what a tool would add. The model file keeps each count in one byte, so
// the model never grows past 255 points or 255 triangles; a tool that would cross that adds
// nothing and gives the refusal tone.
#pragma once

#include "model/model.h"
#include "shell/vek_state.h"

namespace construct {

inline constexpr int kMaxPoints = 255;
inline constexpr int kMaxTriangles = 255;

// True when the model can take that many more points and triangles.
bool HasRoomFor(const model::Model& model, int points, int triangles);

// The low tone that tells the user a tool refused, here because the model is full.
void RefusalTone();

// A press refused: the tone, then nothing until the left button is let go, so that a held press
// (on the tool's cell, or in a pane) is refused once.
void RefusePress(shell::VekState& state);

// Appends a point or a triangle; the caller has made sure of the room (HasRoomFor), and a slot
// past the table is never written even so.
void AppendPoint(model::Model& model, const model::ModelPoint& point);
void AppendTriangle(model::Model& model, const model::ModelTriangle& triangle);

}  // namespace construct
