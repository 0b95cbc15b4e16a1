// The front of a GIF file as the decoder reads it: signature, logical screen descriptor,
// global colour table, image descriptor with its local colour table, and the start of the LZW
// data. Works on the file's bytes only; the caller talks to the user.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace import {

// The signature the decoder takes without asking.
inline constexpr std::string_view kGif87aSignature = "GIF87a";
// The one signature whose extension blocks (graphic control, comment, plain text, application)
// are skipped on the way to the first image.
inline constexpr std::string_view kGif89aSignature = "GIF89a";

// How far the header could be read. Each refusal stops the reading where it was found, so the
// fields before it are filled and the ones after it are not.
enum class GifHeaderStatus {
  kOk,
  kShortFile,     // the file ends inside the header
  kBadAspect,     // the pixel-aspect byte is not 0
  kNoImage,       // no image after the colour table (and a GIF89a file's extensions)
  kBadExtension,  // a GIF89a extension block that the file ends inside
  kBadCodeSize,   // a minimum code size outside 1–11, beyond what 12-bit tables hold
};

struct GifHeader {
  std::string signature;  // the first six bytes; fewer when the file is shorter
  // b of the colour table the image is drawn with: the image's own (local) table when it has
  // one, else the global table; without either, the minimum code size, so that every code
  // below the clear code is a pixel value.
  int bits_per_pixel = 0;
  std::uint8_t background = 0;
  // Entries of that table: 2^b, or 0 when the file has no table at all.
  int colour_count = 0;
  // Entries 0 … colour_count − 1 in DAC units (each component divided by 4); the rest stay 0.
  std::array<platform::DacEntry, 256> palette{};
  bool local_table = false;  // the palette is the image's own
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = -1;  // left + width − 1
  std::int32_t height = 0;
  bool interlaced = false;  // only set once the image descriptor has been accepted
  int min_code_size = 0;
  int first_block_length = 0;   // the length byte of the first data sub-block
  std::size_t data_offset = 0;  // the byte after that length byte
};

// Two bytes, the first the low one.
std::uint16_t ReadGifWord(std::uint8_t low, std::uint8_t high);

// Reads the header from the start of the file's bytes. In a GIF89a file the extension blocks
// before the first image are passed over by their sub-block lengths; whatever follows that
// image's data (further frames of an animation, the trailer) is never looked at.
GifHeaderStatus ReadGifHeader(std::span<const std::uint8_t> bytes, GifHeader& header);

}  // namespace import
