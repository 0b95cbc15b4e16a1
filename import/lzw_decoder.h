// The LZW decoder of GIF image data: variable-width codes of up to 12 bits read across the data
// sub-blocks, expanded through the string table and written pixel by pixel into a frame at the
// image's position. One call decodes one code, so the caller can look at the keyboard between
// codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "import/gif_header.h"
#include "platform/pixel_frame.h"

namespace import {

inline constexpr int kLargestCodeWidth = 12;
// Codes of 12 bits reach 4,095, so the table needs no entry beyond that.
inline constexpr int kTableSize = 1 << kLargestCodeWidth;
// A string of a 4,096-entry table is shorter than 4,096 pixels; a chain that is longer than that
// goes round in a loop and is never pushed past the stack.
inline constexpr int kStackSize = kTableSize;

enum class CodeResult {
  kDrawn,        // a code was read and its pixels written
  kEndCode,      // the end code: the picture is complete
  kShortFile,    // the file ended before the end code
  kBrokenChain,  // a string whose chain does not end: the data is corrupt, decoding stops
};

// A sub-block count that is never reached: after a length byte of 0 every later byte is data.
inline constexpr std::uint64_t kNoMoreLengthBytes = std::uint64_t{1} << 62;

struct LzwDecoder {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;  // the next file byte

  // Bit reader: the data bytes fetched so far whose bits are not yet taken, the oldest bit
  // lowest. A byte is fetched only when a code needs its first bit, so position moves exactly
  // as it would with one bit read at a time.
  std::uint64_t bits = 0;
  int bit_count = 0;
  std::uint64_t block_left = 0;  // data bytes before the next sub-block's length byte

  // Output position: 16-bit registers, so a position past 32767 wraps to −32768 (and a left or
  // top word of 32768 or more starts there), while the image's edges are 32-bit values.
  std::int16_t out_x = 0;
  std::int16_t out_y = 0;
  std::int32_t image_left = 0;
  std::int32_t image_right = -1;
  // An interlaced image stores its rows in four passes (every 8th row from 0, every 8th from
  // 4, every 4th from 2, every 2nd from 1): out_y counts the stored rows, and each goes to the
  // row its pass gives it. Stored rows past the image's height have no place and are dropped.
  bool interlaced = false;
  std::int32_t image_top = 0;
  std::int32_t image_height = 0;

  // String table and stack.
  std::array<std::uint16_t, kTableSize> prefix{};
  std::array<std::uint16_t, kTableSize> suffix{};
  // For an entry made since the last clear from a pixel value or such an entry: the length of
  // its string and its first pixel, so that its pixels can be written where they belong without
  // the stack, or skipped when none of them is on the frame. 0 for every other code: those go
  // through the stack one pixel at a time.
  std::array<std::uint16_t, kTableSize> length{};
  std::array<std::uint8_t, kTableSize> first{};
  std::array<std::uint16_t, kStackSize> stack{};
  int stack_count = 0;

  int min_code_size = 0;
  int clear_code = 0;
  int first_free_code = 0;
  int next_code = 0;
  int code_width = 0;
  int old_code = 0;
  int first_pixel = 0;
  int pixel_mask = 0;
  // No code has been read since the start: the first one is taken as the first code after a
  // clear code, so a stream that does not begin with a clear code decodes as every decoder
  // reads it.
  bool at_start = true;
};

// Sets the decoder up for the image the header describes, over the file's bytes.
void StartLzwDecoder(const GifHeader& header, std::span<const std::uint8_t> bytes,
                     LzwDecoder& decoder);

// width bits, the first one the least significant, crossing byte and sub-block boundaries;
// false at the file's end.
bool ReadCode(LzwDecoder& decoder, int width, int& code);

// Writes the pixel only when it lies on the frame and is a palette index.
void PutPixelClipped(std::int32_t x, std::int32_t y, int colour, platform::PixelFrame& frame);
// Writes one pixel at the output position and moves on; a row wraps back to the image's left.
void PutDecodedPixel(LzwDecoder& decoder, int value, platform::PixelFrame& frame);

// Reads one code and writes its pixels (a clear code together with the code after it).
CodeResult DecodeNextCode(LzwDecoder& decoder, platform::PixelFrame& frame);

// Decodes until the end code or a failure, with nothing between the codes.
CodeResult DecodeToEnd(LzwDecoder& decoder, platform::PixelFrame& frame);

}  // namespace import
