// A tool's refusal: a tool that would take the model past its limits (model::HasRoomFor) adds
// nothing and gives the refusal tone.
#pragma once

#include "shell/vek_state.h"

namespace construct {

// The low tone that tells the user a tool refused, here because the model is full.
void RefusalTone();

// A press refused: the tone, then nothing until the left button is let go, so that a held press
// (on the tool's cell, or in a pane) is refused once.
void RefusePress(shell::VekState& state);

}  // namespace construct
