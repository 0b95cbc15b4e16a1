// The nine cells of the icon panel, numbered like a numeric keypad (7 8 9 / 4 5 6 / 1 2 3):
// their outline corners, where their icons go, and which icon each page shows in each cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace shell {

struct PanelCell {
  int code;                     // keypad code 1–9
  std::int16_t x1, y1, x2, y2;  // outline corners; neighbours share their edges
  std::int16_t icon_x, icon_y;  // top-left pixel of the 32×32 icon inside the outline
};

// In the order the outlines are drawn: the page buttons 7, 8, 9, then tools 1–6 as cells
// 4, 5, 6, 1, 2, 3.
inline constexpr std::array<PanelCell, 9> kPanelCells = {{
    {7, 210, 0, 243, 33, 211, 1},
    {8, 243, 0, 276, 33, 244, 1},
    {9, 276, 0, 309, 33, 277, 1},
    {4, 210, 33, 243, 66, 211, 34},
    {5, 243, 33, 276, 66, 244, 34},
    {6, 276, 33, 309, 66, 277, 34},
    {1, 210, 66, 243, 99, 211, 67},
    {2, 243, 66, 276, 99, 244, 67},
    {3, 276, 66, 309, 99, 277, 67},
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

// The icon of tool k on page p is kToolIcons[p − 1][k − 1]; 0 where a page has no such tool.
inline constexpr std::array<std::array<int, 6>, 3> kToolIcons = {{
    {4, 5, 7, 8, 9, 10},
    {4, 8, 14, 0, 0, 0},
    {4, 8, 11, 6, 12, 13},
}};

}  // namespace shell
