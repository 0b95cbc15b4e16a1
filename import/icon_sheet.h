// iconmake's packing: 18 icons of 32×32 pixels cut from the decoded icon sheet, one bit a pixel,
// a set bit where the sheet shows its background colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace import {

inline constexpr int kIconSize = 32;
inline constexpr int kSheetColumns = 6;
inline constexpr int kSheetRows = 3;
inline constexpr int kIconCount = kSheetColumns * kSheetRows;
// Each icon is 32 columns of 4 bytes.
inline constexpr std::size_t kIconBytes = kIconSize * kIconSize / 8;
inline constexpr std::size_t kIconFileSize = kIconCount * kIconBytes;

using IconFileBytes = std::array<std::uint8_t, kIconFileSize>;

// Packs the sheet on the screen into "iconfile.dat", then leaves it on view for 2 seconds.
void PackIconSheet();

}  // namespace import
