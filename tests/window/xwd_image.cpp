// XWD decoding for the window tests. The header is 25 big-endian 32-bit fields (XWDFileHeader
// of X11/XWDFile.h), followed by the window name, the colour map (12 bytes an entry) and the
// pixel rows; the pixels themselves follow the byte order the header gives.
#include "tests/window/xwd_image.h"

#include <bit>

namespace window_test {
namespace {

constexpr std::size_t kHeaderFields = 25;
constexpr std::size_t kColourEntrySize = 12;

enum Field : std::size_t {
  kHeaderSize = 0,
  kFileVersion = 1,
  kPixmapFormat = 2,
  kPixmapDepth = 3,
  kPixmapWidth = 4,
  kPixmapHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kVisualClass = 13,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColourCount = 19,
};

constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kDirectColor = 5;
constexpr std::uint32_t kLsbFirst = 0;

std::uint32_t BigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
         std::uint32_t{b[at + 2]} << 8 | std::uint32_t{b[at + 3]};
}

// The channel under mask, scaled to 8 bits.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
  return static_cast<std::uint8_t>(value * 255 / ((1u << bits) - 1));
}

}  // namespace

bool ReadXwd(std::span<const std::uint8_t> bytes, XwdImage& image, std::string& reason) {
  if (bytes.size() < kHeaderFields * 4) {
    reason = "shorter than an XWD header";
    return false;
  }
  std::uint32_t h[kHeaderFields];
  for (std::size_t i = 0; i < kHeaderFields; ++i) h[i] = BigEndian32(bytes, i * 4);
  if (h[kFileVersion] != 7) {
    reason = "XWD version " + std::to_string(h[kFileVersion]) + ", not 7";
    return false;
  }
  const bool direct = h[kVisualClass] == kDirectColor;
  if (h[kPixmapFormat] != kZPixmap || (h[kVisualClass] != kTrueColor && !direct)) {
    reason = "not a TrueColor or DirectColor ZPixmap dump (run the X server with depth 24)";
    return false;
  }
  const std::uint32_t bpp = h[kBitsPerPixel];
  if (bpp != 32 && bpp != 24 && bpp != 16) {
    reason = std::to_string(bpp) + " bits a pixel";
    return false;
  }
  if (h[kRedMask] == 0 || h[kGreenMask] == 0 || h[kBlueMask] == 0) {
    reason = "a colour mask is empty";
    return false;
  }
  const std::uint64_t width = h[kPixmapWidth], height = h[kPixmapHeight];
  const std::uint64_t line = h[kBytesPerLine];
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || line < width * bpp / 8) {
    reason = "bad image size";
    return false;
  }
  const std::uint64_t pixels_at =
      std::uint64_t{h[kHeaderSize]} + std::uint64_t{h[kColourCount]} * kColourEntrySize;
  if (h[kHeaderSize] < kHeaderFields * 4 || pixels_at + line * height > bytes.size()) {
    reason = "truncated XWD data";
    return false;
  }
  // DirectColor: each channel value is an index into the colour map, whose entries give the
  // intensity (16 bits); xwd writes such a dump of the root when windows have maps of their own.
  std::vector<Rgb8> map;
  if (direct) {
    const std::uint8_t* entry = bytes.data() + h[kHeaderSize];
    for (std::uint32_t i = 0; i < h[kColourCount]; ++i, entry += kColourEntrySize) {
      map.push_back({entry[4], entry[6], entry[8]});  // the high bytes of red, green, blue
    }
  }
  const auto through_map = [&](std::uint8_t value, int channel) -> std::uint8_t {
    if (!direct || value >= map.size()) return value;
    const Rgb8& e = map[value];
    return channel == 0 ? e.r : channel == 1 ? e.g : e.b;
  };
  const std::size_t step = bpp / 8;
  const bool lsb_first = h[kByteOrder] == kLsbFirst;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(width * height, Rgb8{});
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = bytes.data() + pixels_at + y * line;
    for (std::uint64_t x = 0; x < width; ++x) {
      const std::uint8_t* p = row + x * step;
      std::uint32_t v = 0;
      for (std::size_t k = 0; k < step; ++k) {
        const std::size_t significance = lsb_first ? k : step - 1 - k;
        v |= std::uint32_t{p[k]} << (8 * significance);
      }
      image.pixels[y * width + x] = {through_map(Channel(v, h[kRedMask]), 0),
                                     through_map(Channel(v, h[kGreenMask]), 1),
                                     through_map(Channel(v, h[kBlueMask]), 2)};
    }
  }
  return true;
}

}  // namespace window_test
