// The rendered view drawn from the modeller's state, as every rendered-view tool draws it.
#pragma once

#include "shell/vek_state.h"

namespace rendered {

// RenderModel on the visible screen with the state's view, tables and back buffer, into
// state.pick, and its shades loaded into the DAC at once. The DAC then holds WorkingPalette no
// more: whoever runs a rendered-view tool puts it back after it.
void RenderView(shell::VekState& state, bool large_view);

}  // namespace rendered
