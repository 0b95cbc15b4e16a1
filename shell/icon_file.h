// The icon file: fourteen 32×32 one-bit icons packed column by column, four bytes a column, the
// top row of each byte in its most significant bit. No header and no line structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/file_tally.h"
#include "shell/vek_state.h"

namespace shell {

inline constexpr const char* kIconFileName = "IconFile.DAT";
inline constexpr int kIconCount = 14;
inline constexpr std::size_t kIconFileSize = kIconCount * 32 * 4;  // 1,792 bytes read
// The most the icon file holds: the 18 icons of the sheet as iconmake packs them.
inline constexpr std::size_t kMostIconFileBytes = 18 * 32 * 4;

// Fills icons 1–14 from the file's first 1,792 bytes. Every byte value is pixel data; a byte
// past the end reads as 26, so a short file shows that byte's pattern where its data is missing.
// Anything after icon 14 is ignored. Returns how many of the 14 icons were whole in the file.
platform::FileTally LoadIconFile(std::span<const std::uint8_t> bytes, IconSet& icons);

}  // namespace shell
