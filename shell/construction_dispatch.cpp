// Page 1's construction tools and the undo record each leaves.
#include "shell/tool_dispatch.h"

namespace shell {

void RunConstructionTool(VekState&, int) {}

}  // namespace shell
