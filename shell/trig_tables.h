// The sine and cosine tables the view transform reads, one entry a whole degree.
#pragma once

#include "shell/vek_state.h"

namespace shell {

// sin and cos of every whole degree from −30 to 390.
void FillTrigTables(TrigTables& trig);

}  // namespace shell
