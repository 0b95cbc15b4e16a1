// vek, the modeller: the banner, then the outer loop of start-up, graphics set-up and main loop.
#include "platform/platform.h"
#include "screen/mouse.h"
#include "shell/graphics_setup.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/vek_state.h"

int main() {
  platform::Init("vek");
  // Closing the window leads to the quit path, which keeps the model.
  platform::HandleCloseInProgram();
  auto state = std::make_unique<shell::VekState>();
  // The mouse layer's start-up step, before the program's own code, in the text mode vek was
  // started from.
  screen::ResetMouse(state->mouse);
  shell::ShowBanner();
  while (true) {
    if (!shell::StartupPass(*state)) platform::Exit(1);
    shell::GraphicsSetup(*state);
    if (shell::MainLoop(*state) == shell::LoopEnd::kQuit) break;
  }
  platform::Exit(0);
}
