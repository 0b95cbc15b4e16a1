// The modeller's start-up in text mode: the banner, and one pass of the outer loop up to the
// switch to the graphics mode — font, tables, the model's name, a new model's pictures and
// files, and the loaded model with its view list.
#pragma once

#include <optional>
#include <string>

#include "shell/vek_state.h"

namespace app {

// An empty line, the two banner lines, an empty line; once per run.
void ShowBanner();

// The start of a pass of the outer loop, up to the graphics set-up: the font, the session's
// state afresh, the model's name asked for and its files read (or a new model made). Every pass
// runs it, so a second model in one run starts as cleanly as the first. False when standard
// input ended at a prompt (a message has been written; the caller ends the program without
// writing anything else). A given answer (the model named on the command line) answers the
// first question.
bool StartupPass(shell::VekState& state, const std::optional<std::string>& answer = std::nullopt);

}  // namespace app
