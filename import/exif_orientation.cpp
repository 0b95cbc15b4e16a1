// Reads one tag of an EXIF block, every offset checked against the block's end, and turns a
// picture's pixels to match.
#include "import/exif_orientation.h"

#include <cstring>
#include <utility>
#include <vector>

namespace import {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// A view of the TIFF structure with its byte order. Both readers return false instead of reading
// past the end, so a caller can chain them with || and use a value only after its read succeeded.
struct Tiff {
  std::span<const std::uint8_t> bytes;
  bool big_endian = false;

  bool Read16(std::size_t at, std::uint16_t& value) const {
    // The position is compared first because the subtraction is unsigned: with at beyond the end
    // it would wrap to a huge number and pass.
    if (at > bytes.size() || bytes.size() - at < 2) return false;
    value = big_endian ? static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1])
                       : static_cast<std::uint16_t>(bytes[at + 1] << 8 | bytes[at]);
    return true;
  }
  bool Read32(std::size_t at, std::uint32_t& value) const {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    if (!Read16(at, a) || !Read16(at + 2, b)) return false;
    // The halves are already in the right byte order; only their order is left to choose. The
    // bytes 08 00 00 00 of a little-endian file give a = 8, b = 0 and so 8.
    value = big_endian ? (std::uint32_t{a} << 16 | b) : (std::uint32_t{b} << 16 | a);
    return true;
  }
};

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> app1) {
  constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
  if (app1.size() < sizeof kExif || std::memcmp(app1.data(), kExif, sizeof kExif) != 0) return 1;
  // TIFF offsets count from the byte-order mark, so the view starts after the six-byte prefix.
  Tiff tiff{app1.subspan(sizeof kExif)};
  if (tiff.bytes.size() < 8) return 1;
  if (tiff.bytes[0] == 'M' && tiff.bytes[1] == 'M') {
    tiff.big_endian = true;
  } else if (tiff.bytes[0] != 'I' || tiff.bytes[1] != 'I') {
    return 1;
  }
  std::uint16_t magic = 0;
  std::uint32_t ifd = 0;
  std::uint16_t entries = 0;
  if (!tiff.Read16(2, magic) || magic != 42 || !tiff.Read32(4, ifd) || !tiff.Read16(ifd, entries)) {
    return 1;
  }
  for (std::uint32_t i = 0; i < entries; ++i) {
    // A directory is a 2-byte entry count followed by 12-byte entries: with ifd = 8, entry 0 is at
    // 10 and entry 1 at 22.
    const std::size_t at = std::size_t{ifd} + 2 + 12 * std::size_t{i};
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::uint16_t value = 0;
    // A SHORT sits in the first two bytes of the 4-byte value field in either byte order, so one
    // 16-bit read at offset 8 serves both.
    if (!tiff.Read16(at, tag) || !tiff.Read16(at + 2, type) || !tiff.Read32(at + 4, count) ||
        !tiff.Read16(at + 8, value)) {
      return 1;
    }
    if (tag != kOrientationTag) continue;
    if (type != kShortType || count != 1 || value < 1 || value > 8) return 1;
    return value;
  }
  return 1;
}

void TurnUpright(int orientation, WholePicture& picture) {
  if (orientation < 2 || orientation > 8) return;
  const int w = picture.width;
  const int h = picture.height;
  // Orientations 5 to 8 exchange the axes, so a 3×2 picture comes out 2×3.
  const bool swapped = orientation >= 5;
  const int out_w = swapped ? h : w;
  const int out_h = swapped ? w : h;
  // The stored pixel each upright pixel (x, y) comes from.
  const auto source = [&](int x, int y) -> std::pair<int, int> {
    switch (orientation) {
      case 2:
        return {w - 1 - x, y};
      case 3:
        return {w - 1 - x, h - 1 - y};
      case 4:
        return {x, h - 1 - y};
      case 5:
        return {y, x};
      case 6:
        // With w = 3 and h = 2, upright (0, 0) comes from stored (0, 1): the bottom-left corner
        // moves to the top left.
        return {y, h - 1 - x};
      case 7:
        return {w - 1 - y, h - 1 - x};
      default:  // 8
        return {w - 1 - y, x};
    }
  };
  // Fills a new buffer, since turning in place would overwrite pixels still to be read. The input
  // must hold w·h pixels; its rows are w wide, the output's out_w.
  const auto turn = [&](const auto& pixels) {
    std::remove_cvref_t<decltype(pixels)> out(pixels.size());
    for (int y = 0; y < out_h; ++y) {
      for (int x = 0; x < out_w; ++x) {
        const auto [sx, sy] = source(x, y);
        out[static_cast<std::size_t>(y) * static_cast<std::size_t>(out_w) +
            static_cast<std::size_t>(x)] =
            pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(sx)];
      }
    }
    return out;
  };
  if (picture.indexed) {
    picture.indices = turn(picture.indices);
  } else {
    picture.colours = turn(picture.colours);
  }
  picture.width = out_w;
  picture.height = out_h;
}

}  // namespace import
