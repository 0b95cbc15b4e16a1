// The circle is the ring without its fill.
#include "tools/construct/circle_tool.h"

#include "tools/construct/ring.h"

namespace construct {

Outcome CircleTool(shell::VekState& state) {
  return RingTool(state, false);
}

}  // namespace construct
