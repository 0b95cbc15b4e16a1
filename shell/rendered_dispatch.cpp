// The rendered-view tools and the main loop's work around each: the saved square, the palette
// restores, the triangle merge, the pane redraw.
#include "shell/tool_dispatch.h"

namespace shell {

void RunRenderedViewTool(VekState&, int, int) {}

}  // namespace shell
