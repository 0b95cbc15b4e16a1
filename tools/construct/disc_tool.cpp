// The disc is the ring with its fan.
#include "tools/construct/disc_tool.h"

#include "tools/construct/ring.h"

namespace construct {

Outcome DiscTool(shell::VekState& state) {
  return RingTool(state, true);
}

}  // namespace construct
