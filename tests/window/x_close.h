// Asking a window to close, as a window manager does when the user clicks its close button.
#pragma once

namespace window_test {

// Sends WM_DELETE_WINDOW to the window; false when the display cannot be reached.
bool AskToClose(unsigned long window);

}  // namespace window_test
