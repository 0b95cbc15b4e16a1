// How a PNG and a JPEG file begin: enough to tell which reader the bytes are for, without the
// libraries that read them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace import {

inline bool LooksLikePng(std::span<const std::uint8_t> bytes) {
  constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  return bytes.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

// A start-of-image marker and the first byte of the next marker.
inline bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

}  // namespace import
