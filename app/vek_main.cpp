// vek, the modeller: the banner, then the outer loop of start-up, graphics set-up and main loop.
#include "app/graphics_setup.h"
#include "app/main_loop.h"
#include "app/open_argument.h"
#include "app/startup.h"
#include "import/picgrab_program.h"
#include "platform/open_lock.h"
#include "platform/platform.h"
#include "screen/mouse.h"
#include "shell/vek_state.h"

namespace {

int Vek(int argc, char** argv) {
  platform::Init("vek");
  if (argc > 2) {
    platform::ConsoleErrorLine("usage: vek [MODEL]");
    platform::Exit(2);
  }
  // Closing the window leads to the quit path, which keeps the model.
  platform::HandleCloseInProgram();
  // picgrab runs in-process, in vek's window, when vek starts it for a picture.
  platform::AddProgram("picgrab", &import::PicgrabProgram);
  auto state = std::make_unique<shell::VekState>();
  // The mouse layer's start-up step, before the program's own code, in the text mode vek was
  // started from.
  screen::ResetMouse(state->mouse);
  app::ShowBanner();
  // A model named on the command line answers the first question; later passes ask.
  std::optional<std::string> opened;
  if (argc == 2) opened = app::OpenArgument(argv[1]);
  while (true) {
    if (!app::StartupPass(*state, opened)) platform::Exit(1);
    opened.reset();
    // With a model open a signal must not lose it: the main loop leaves as for a closed window
    // and keeps the model in its recovery files.
    platform::HandleEndSignalsInProgram(true);
    state->saved_model = state->model;
    app::GraphicsSetup(*state);
    if (app::MainLoop(*state) == app::LoopEnd::kQuit) break;
    platform::HandleEndSignalsInProgram(false);
    // A new model: the one left is open no more. (Every lock still held is given back at the
    // program's end.)
    if (!state->files.locked_model.empty()) platform::ReleaseOpenLock(state->files.locked_model);
  }
  platform::Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  return platform::RunMain(argc, argv, &Vek);
}
