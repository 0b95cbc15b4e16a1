// Page 3 tool 3: the model large and spinning, zoomed, shaded or as a wireframe, with or without
// its points, and mirrored along its axes. With DemoMode set it spins the sample model by itself
// at zoom 3 until a key ends the program.
#pragma once

#include "model/model.h"
#include "shell/vek_state.h"

namespace rendered {

// The viewer's own keys: "q"/"w" shaded or wireframe, "a"/"s" points hidden or shown, "x", "c",
// "z" mirror x, y, z (model::MirrorPoints). Returns false for any other key. None of them
// renders.
bool ApplyViewerKey(char key, render::ViewState& view, model::Model& model);

// Runs until another tool is chosen, a right press, or (in demo mode) a waiting key, which is
// left waiting and sets LastCell to 2. Leaving with the right button outside demo mode
// deselects the tool.
void ViewerTool(shell::VekState& state);

}  // namespace rendered
