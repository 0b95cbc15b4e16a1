// The sine and cosine tables the view transform reads, one entry a whole degree.
#pragma once

#include "render/view_state.h"

namespace render {

// sin and cos of every whole degree from −30 to 390.
void FillTrigTables(TrigTables& trig);

}  // namespace render
