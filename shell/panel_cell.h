// The nine cells of the icon panel, numbered like a numeric keypad (7 8 9 / 4 5 6 / 1 2 3):
// their outline corners, where their icons go, the areas a press hits, and which tool and icon
// each page has in each cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace shell {

struct PanelCell {
  int code;                     // keypad code 1–9
  std::int16_t x1, y1, x2, y2;  // outline corners; neighbours share their edges
  std::int16_t icon_x, icon_y;  // top-left pixel of the 32×32 icon inside the outline
  // The area a press hits, screen columns hit_x1–hit_x2 and rows hit_y1–hit_y2. It is cut as the
  // panel's press test has always cut it, not along the outlines: the middle column ends at 273
  // (outline 276) and the right one starts at 274, the top row ends at 32 and the bottom row
  // starts at 67, so a press near a drawn edge may choose the neighbouring cell.
  std::int16_t hit_x1, hit_x2, hit_y1, hit_y2;
};

// In the order the outlines are drawn and the press test tries them: the page buttons 7, 8, 9,
// then tools 1–6 as cells 4, 5, 6, 1, 2, 3.
inline constexpr std::array<PanelCell, 9> kPanelCells = {{
    {7, 210, 0, 243, 33, 211, 1, 210, 242, 0, 32},
    {8, 243, 0, 276, 33, 244, 1, 243, 273, 0, 32},
    {9, 276, 0, 309, 33, 277, 1, 274, 309, 0, 32},
    {4, 210, 33, 243, 66, 211, 34, 210, 242, 33, 66},
    {5, 243, 33, 276, 66, 244, 34, 243, 273, 33, 66},
    {6, 276, 33, 309, 66, 277, 34, 274, 309, 33, 66},
    {1, 210, 66, 243, 99, 211, 67, 210, 242, 67, 99},
    {2, 243, 66, 276, 99, 244, 67, 243, 273, 67, 99},
    {3, 276, 66, 309, 99, 277, 67, 274, 309, 67, 99},
}};

// The cell with a keypad code, or nullptr for a code outside 1–9.
constexpr const PanelCell* FindPanelCell(int code) {
  for (const PanelCell& cell : kPanelCells) {
    if (cell.code == code) return &cell;
  }
  return nullptr;
}

// The cells by what they hold: the three page buttons on top, the six tools of a page below.
inline constexpr int kPage1Cell = 7, kPage2Cell = 8, kPage3Cell = 9;
inline constexpr int kTool1Cell = 4, kTool2Cell = 5, kTool3Cell = 6;
inline constexpr int kTool4Cell = 1, kTool5Cell = 2, kTool6Cell = 3;

// LastCell is the code of the last cell pressed; a press on that cell again is not taken. Tool
// 5's cell never stores its code (so that tool can be chosen again and never ends a tool that
// waits for LastCell to change): set by the quit tool, the viewer, a key in demo mode or a
// closed window, that code asks the pass to end in the quit path.
inline constexpr int kQuitRequest = kTool5Cell;

// Page buttons 1–3 show icons 1–3 in cells 7, 8, 9.
inline constexpr std::array<int, 3> kPageButtonCells = {kPage1Cell, kPage2Cell, kPage3Cell};

// Tool k (1–6) of a page sits in cell kToolCells[k − 1].
inline constexpr std::array<int, 6> kToolCells = {kTool1Cell, kTool2Cell, kTool3Cell,
                                                  kTool4Cell, kTool5Cell, kTool6Cell};

// The page (1–3) a page button chooses, or the tool (1–6) a tool cell chooses; 0 for neither.
constexpr int PageOfCell(int code) {
  for (std::size_t k = 0; k < kPageButtonCells.size(); ++k) {
    if (kPageButtonCells[k] == code) return static_cast<int>(k) + 1;
  }
  return 0;
}
constexpr int ToolOfCell(int code) {
  for (std::size_t k = 0; k < kToolCells.size(); ++k) {
    if (kToolCells[k] == code) return static_cast<int>(k) + 1;
  }
  return 0;
}

// Where a tool sits, its page (1–3) and its cell, and the icon that cell shows on that page. The
// tools test these to know whether they are still chosen; app/tool_dispatch.h says which tool
// runs from each place.
struct PanelPlace {
  int page;
  int cell;
  int icon;
};

inline constexpr PanelPlace kPointPlace{1, kTool1Cell, 4};
inline constexpr PanelPlace kBoxPlace{1, kTool2Cell, 5};
inline constexpr PanelPlace kRingPlace{1, kTool3Cell, 7};
inline constexpr PanelPlace kAddTrianglePlace{1, kTool4Cell, 8};
inline constexpr PanelPlace kQuadPlace{1, kTool5Cell, 9};
inline constexpr PanelPlace kDiscPlace{1, kTool6Cell, 10};
inline constexpr PanelPlace kDeletePointPlace{2, kTool1Cell, 4};
inline constexpr PanelPlace kDeleteTrianglePlace{2, kTool2Cell, 8};
inline constexpr PanelPlace kUndoPlace{2, kTool3Cell, 14};
inline constexpr PanelPlace kMovePointPlace{3, kTool1Cell, 4};
// Page 3's middle top cell shows the triangle icon; chosen, it lights and nothing runs.
inline constexpr PanelPlace kLitOnlyPlace{3, kTool2Cell, 8};
inline constexpr PanelPlace kViewerPlace{3, kTool3Cell, 11};
inline constexpr PanelPlace kNewModelPlace{3, kTool4Cell, 6};
inline constexpr PanelPlace kSavePlace{3, kTool5Cell, 12};
inline constexpr PanelPlace kQuitPlace{3, kTool6Cell, 13};

// Every place with an icon; page 2's last three cells have none.
inline constexpr std::array<PanelPlace, 15> kPanelPlaces = {{
    kPointPlace,
    kBoxPlace,
    kRingPlace,
    kAddTrianglePlace,
    kQuadPlace,
    kDiscPlace,
    kDeletePointPlace,
    kDeleteTrianglePlace,
    kUndoPlace,
    kMovePointPlace,
    kLitOnlyPlace,
    kViewerPlace,
    kNewModelPlace,
    kSavePlace,
    kQuitPlace,
}};

// Whether page `page` and tool `tool` (1–6), as the panel state keeps them, choose `place`.
constexpr bool PlaceChosen(PanelPlace place, int page, int tool) {
  return page == place.page && tool == ToolOfCell(place.cell);
}

// The icon of tool `tool` (1–6) on page `page` (1–3); 0 where a page has no such tool.
constexpr int ToolIcon(int page, int tool) {
  for (const PanelPlace& place : kPanelPlaces) {
    if (PlaceChosen(place, page, tool)) return place.icon;
  }
  return 0;
}

// The code of the button that chooses page `page` (1–3).
constexpr int PageButtonCell(int page) {
  return kPageButtonCells[static_cast<std::size_t>(page - 1)];
}

// While the add-triangle tool runs, LastCell holds the ring's cell rather than the tool's own:
// a press on the triangle's own cell is then taken like any other and starts the tool afresh,
// and the ring's cell is the one cell whose press is not taken while it runs.
inline constexpr int kAddTriangleRunningCell = kRingPlace.cell;

}  // namespace shell
