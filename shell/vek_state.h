// The modeller's state for a whole run, owned by main and handed to the operations by reference:
// the model, the pictures, the palettes, the panel and cursor, the view, the undo record, the
// font and icons, and the frames.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/colour_roles.h"
#include "model/model.h"
#include "model/model_edit.h"
#include "model/view_list.h"
#include "platform/dos_file.h"
#include "platform/pixel_frame.h"
#include "render/pick_tables.h"
#include "render/view_state.h"
#include "screen/glyph.h"
#include "screen/mouse.h"
#include "screen/palette_copy.h"
#include "shell/pane_colours.h"

namespace shell {

// Pane codes, laid out like a numeric keypad around the front pane.
enum PaneCode : int { kNoPane = 0, AbovePane = 8, FrontPane = 5, RightPane = 4, LeftPane = 6 };

// Icons 1–14 of 32 × 32 bits; icon[n][column][row], a set bit is the sheet's background.
struct IconSet {
  std::array<std::array<std::bitset<32>, 32>, 15> icon{};
};

// The palettes the modeller puts back into the DAC, each computed from what was loaded (as the
// DAC keeps it), never read back out of the DAC.
struct Palettes {
  screen::Palette SavedPalette{};    // as found at the top of the outer loop, or by the save tool
  screen::Palette DefaultPalette{};  // the BIOS palette of the graphics mode
  screen::Palette BasePalette{};     // after the colour roles and icons are set
  screen::Palette WorkingPalette{};  // what the main loop restores after tools
};

struct PanelState {
  int ActivePage = 0;  // 0–3
  int ActiveTool = 0;  // 0–6
  int ShownPage = 0;
  int ShownTool = 0;
  int LastCell = 0;  // keypad code of the last accepted panel press (panel_cell.h)
};

struct CursorState {
  std::int16_t CursorX = 0;  // mouse x − 10
  std::int16_t CursorY = 0;
  std::uint8_t SavedPixel = 0;
  bool LeftLatch = false;
  bool RightLatch = false;
  int PaneUnderCursor = kNoPane;
  int CurrentPane = kNoPane;
  int PreviousPane = kNoPane;
  char LastKey = ' ';
  std::uint8_t DrawColour = 0;
};

struct PointEntry {
  bool PointStarted = false;
  bool PointCompleted = false;
};

// What keeps this vek's files apart from another program's in the same folder.
struct SharedFiles {
  // The model file whose open lock this vek holds; empty when it holds none.
  std::string locked_model;
  // The model file as this vek read it or saved it last, to tell whether another program has
  // written it since.
  std::string model_file;
  std::optional<platform::FileStamp> model_stamp;
  // The model's pictures as its view list names them (a view whose image is missing included):
  // what a save under the model's own name writes back.
  model::ViewPictures listed_pictures;
};

struct VekState {
  std::string BaseName;
  bool DemoMode = false;
  // The recovery files the session opened instead of the model file ("" for none): a save under
  // the model's own name has made them needless.
  std::string recovery_opened;
  model::Model model;
  // The model as it was opened or last saved: a change since is work a closed page would lose.
  model::Model saved_model;
  model::ViewPictures pictures;
  PaneColours pane_colours;  // set by the graphics set-up
  model::ColourRoles roles;
  Palettes palettes;
  PanelState panel;
  CursorState cursor;
  render::ViewState view;
  render::PickTables pick;  // rewritten by every render, read by the tools
  render::TrigTables trig;
  // The last change a tool made to the model, for the undo tool. Choosing a tool that changes
  // nothing leaves it alone.
  model::Edit undo;
  PointEntry entry;
  screen::GlyphTable glyphs;
  IconSet icons;
  screen::Mouse mouse;
  // Created at every pass of the outer loop.
  std::unique_ptr<platform::PixelFrame> BackBuffer;
  std::vector<std::uint8_t> PaneSaveBuffer;  // 200 × 200
  SharedFiles files;
};

}  // namespace shell
