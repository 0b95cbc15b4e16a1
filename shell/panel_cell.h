// The nine cells of the icon panel, numbered like a numeric keypad (7 8 9 / 4 5 6 / 1 2 3):
// their outline corners, where their icons go, and which icon each page shows in each cell.
#pragma once

#include <array>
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

// Page buttons 1–3 show icons 1–3 in cells 7, 8, 9.
inline constexpr std::array<int, 3> kPageButtonCells = {7, 8, 9};

// Tool k (1–6) of a page sits in cell kToolCells[k − 1].
inline constexpr std::array<int, 6> kToolCells = {4, 5, 6, 1, 2, 3};

// The icon of tool k on page p is kToolIcons[p − 1][k − 1]; 0 where a page has no such tool.
inline constexpr std::array<std::array<int, 6>, 3> kToolIcons = {{
    {4, 5, 7, 8, 9, 10},
    {4, 8, 14, 0, 0, 0},
    {4, 8, 11, 6, 12, 13},
}};

}  // namespace shell
