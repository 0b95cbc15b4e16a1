// The refusal tone, and the wait that keeps one held press from being refused again and again.
#include "tools/construct/refuse_press.h"

#include "shell/beep.h"
#include "tools/construct/point_entry.h"

namespace construct {

void RefusalTone() {
  shell::Beep(200, 250);
}

void RefusePress(shell::VekState& state) {
  RefusalTone();
  WaitForLeftRelease(state);
}

}  // namespace construct
