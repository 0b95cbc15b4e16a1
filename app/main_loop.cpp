// The dispatch follows the panel: page sections in page order, tools in tool order, each run
// only while ActivePage and ActiveTool still name it, since a tool may change either.
#include "app/main_loop.h"

#include <cctype>
#include <optional>
#include <string>

#include "app/save_dialog.h"
#include "app/tool_dispatch.h"
#include "platform/dos_file.h"
#include "platform/folder_lock.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "shell/input.h"
#include "shell/panel.h"
#include "shell/panel_cell.h"
#include "shell/view_indicator.h"
#include "tools/rendered/undo_tool.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

namespace {

void RedrawPanelIfChanged(VekState& state) {
  PanelState& p = state.panel;
  if (p.ActivePage == p.ShownPage && p.ActiveTool == p.ShownTool) return;
  if (p.ActivePage != p.ShownPage) p.ActiveTool = 0;
  DrawPanel(p.ActivePage, p.ActiveTool, state.icons, state.roles, screen::VgaFrame());
  p.ShownPage = p.ActivePage;
  p.ShownTool = p.ActiveTool;
}

void NewModelTool(VekState& state) {
  state.model = model::Model{};
  state.PaneSaveBuffer.clear();
  state.BackBuffer.reset();
  screen::WritePalette(state.palettes.SavedPalette);
  screen::SetTextMode();
}

// The model goes to its recovery files, never over the model file: beside the model, or where
// its folder takes no file (full, read-only, gone) into the user's state folder. Says where, on
// standard error too, and ends the program with the exit code.
[[noreturn]] void EndKeepingTheModel(VekState& state, const std::string& why, int exit_code) {
  screen::SetTextMode();
  if (!state.DemoMode) {
    // Each session its own recovery files, chosen and written under the folder's lock, so that
    // two sessions of one model stopped at once keep both.
    std::string name;
    int error = 0;
    {
      const platform::FolderLock folder(RecoveryBaseName(state.BaseName));
      name = FreeRecoveryBaseName(RecoveryBaseName(state.BaseName), state.recovery_opened);
      error = WriteRecoveryFiles(name, state.model, state.palettes.DefaultPalette);
    }
    const int first_error = error;
    const std::string first_name = name;
    const std::string user_name = UserRecoveryBaseName(state.BaseName);
    if (error != 0 && !user_name.empty()) {
      error = platform::MakeFolders(platform::UserStateFolder());
      if (error == 0) {
        const platform::FolderLock folder(user_name);
        name = FreeRecoveryBaseName(user_name, state.recovery_opened);
        error = WriteRecoveryFiles(name, state.model, state.palettes.DefaultPalette);
      } else {
        name = user_name;
      }
    }
    if (error == 0) {
      platform::ConsoleClosingLine(why + " The model is kept in " + name +
                                   ".gis and its export in " + name + ".rwx; " + state.BaseName +
                                   ".gis is as it was saved last.");
    } else {
      platform::ConsoleClosingLine(
          why + " The recovery file " + first_name + ".gis could not be written (" +
          std::string(platform::DosErrorText(first_error)) + "), nor " + name + ".gis (" +
          std::string(platform::DosErrorText(error)) + ").");
    }
  }
  platform::Exit(exit_code);
}

// A signal asked vek to end: the program ends with 128 + the signal's number.
[[noreturn]] void EndWithRecovery(VekState& state) {
  EndKeepingTheModel(state, "vek was asked to stop.", 128 + platform::EndSignal());
}

// The save dialog. A signal during it ends the program with the recovery files; so does the end
// of input once no save could be made, with the DOS error number of the last failure.
void Save(VekState& state) {
  const SaveResult r = SaveDialog(state.BaseName, state.model, state.palettes.DefaultPalette,
                                  state.pictures, state.files);
  switch (r.end) {
    case SaveEnd::kSignal:
      EndWithRecovery(state);
    case SaveEnd::kInputEnded:
      EndKeepingTheModel(state, "No answer can come any more, and the model was not saved.",
                         platform::DosErrorNumber(r.error));
    case SaveEnd::kSaved:
      break;
  }
  state.saved_model = state.model;
  platform::SetUnsavedWork(false);
  // The recovered model itself is saved: its recovery files have had their day.
  if (!state.recovery_opened.empty() && platform::SameDosName(r.name, state.BaseName)) {
    RemoveRecoveryFiles(state.recovery_opened);
    state.recovery_opened.clear();
  }
}

void QuitPath(VekState& state) {
  if (platform::EndSignal() != 0) EndWithRecovery(state);
  screen::SetTextMode();
  if (!state.DemoMode) Save(state);
}

// Page 3 tool 5: the save dialog in text mode, and back to the screen as it was.
void SaveTool(VekState& state) {
  Palettes& palettes = state.palettes;
  // Every tool ends with WorkingPalette in the DAC (the rendered-view tools have it put back
  // after them, the colour pick shows BasePalette, the same palette, again): it is what the
  // screen shows now, and what comes back after the dialog.
  palettes.SavedPalette = palettes.WorkingPalette;
  if (!state.BackBuffer) state.BackBuffer = std::make_unique<platform::PixelFrame>();
  *state.BackBuffer = screen::VgaFrame();
  screen::SetTextMode();
  Save(state);
  screen::SetGraphicsMode();
  screen::SetMouseWindow(state.mouse, 0, 0, 319, 199);
  screen::VgaFrame() = *state.BackBuffer;
  state.panel.ActiveTool = 0;
  screen::WritePalette(palettes.SavedPalette);
}

// Returns true when the new-model tool ended the loop. Each tool runs only if ActiveTool still
// names it when its turn comes, in the order tool 1 to 6.
bool PageSection(VekState& state, int page) {
  PanelState& p = state.panel;
  RedrawPanelIfChanged(state);
  for (int tool = 1; tool <= 6; ++tool) {
    if (p.ActiveTool != tool) continue;
    // A tool left by choosing a later one of the same page: the panel shows the new choice
    // before that one runs.
    if (p.ActivePage == page) RedrawPanelIfChanged(state);
    const Tool t = PanelTool(page, tool);
    switch (t) {
      case Tool::kPoint:
      case Tool::kBox:
      case Tool::kCircle:
      case Tool::kQuad:
      case Tool::kDisc:
        RunConstructionTool(state, t);
        break;
      case Tool::kAddTriangle:
        RunAddTriangleTool(state);
        break;
      case Tool::kDeletePoint:
        RunDeletePointTool(state);
        break;
      case Tool::kDeleteTriangle:
        RunDeleteTriangleTool(state);
        break;
      case Tool::kMovePoint:
        RunMovePointTool(state);
        break;
      case Tool::kViewer:
        RunViewerTool(state);
        break;
      case Tool::kUndo:
        rendered::UndoTool(state);
        break;
      case Tool::kNewModel:
        NewModelTool(state);
        return true;
      case Tool::kSave:
        SaveTool(state);
        p.ActiveTool = 0;
        break;
      case Tool::kQuit:
        p.LastCell = kQuitRequest;  // the pass ends in the quit path
        break;
      case Tool::kNone:
        break;
    }
  }
  return false;
}

}  // namespace

LoopEnd MainLoop(VekState& state) {
  PanelState& p = state.panel;
  CursorState& c = state.cursor;
  while (true) {
    // A page that is left loses what is not saved: it asks first while there is such work.
    platform::SetUnsavedWork(!state.DemoMode && !(state.model == state.saved_model));
    // The sample model runs by itself; any key ends it.
    if (state.DemoMode) {
      p.LastCell = kPage3Cell;
      if (platform::KeyWaiting()) p.LastCell = kQuitRequest;
    }
    // The active page's tools, then the panel, the panes and the cursor.
    for (int page = 1; page <= 3; ++page) {
      if (p.ActivePage == page && PageSection(state, page)) return LoopEnd::kNewModel;
    }
    // The key read here is kept for the next pass's tools.
    InputStep(state, {.colour_keys = true, .readout_with_point_tool_only = true});
    // A closed window takes the quit path too, so the model is saved.
    if (p.LastCell == kQuitRequest || c.LastKey == '2' || platform::CloseRequested()) {
      QuitPath(state);
      return LoopEnd::kQuit;
    }
  }
}

}  // namespace app
