// Variable-width LZW decoding of GIF image data straight into a frame. Every table, stack and
// frame index is checked before use, whatever the data holds.
#include "import/lzw_decoder.h"

namespace import {
namespace {

bool NextByte(LzwDecoder& d, std::uint8_t& byte) {
  if (d.position >= d.bytes.size()) return false;
  byte = d.bytes[d.position++];
  return true;
}

bool Push(LzwDecoder& d, int value) {
  if (d.stack_count >= kStackSize) return false;
  d.stack[static_cast<std::size_t>(d.stack_count++)] = static_cast<std::uint16_t>(value);
  return true;
}

void PopAll(LzwDecoder& d, platform::PixelFrame& frame) {
  while (d.stack_count > 0) {
    PutDecodedPixel(d, d.stack[static_cast<std::size_t>(--d.stack_count)], frame);
  }
}

void ResetTable(LzwDecoder& d) {
  d.code_width = d.min_code_size + 1;
  d.width_limit = 1 << d.code_width;
  d.next_code = d.first_free_code;
}

}  // namespace

void StartLzwDecoder(const GifHeader& header, std::span<const std::uint8_t> bytes, LzwDecoder& d) {
  d.bytes = bytes;
  d.position = header.data_offset;
  d.current_byte = 0;
  d.bit_position = 8;  // the first bit fetched reads a byte
  d.block_length = header.first_block_length + 1;
  d.block_count = 0;
  d.out_x = static_cast<std::int16_t>(header.left);
  d.out_y = static_cast<std::int16_t>(header.top);
  d.image_left = header.left;
  d.image_right = header.right;
  d.prefix.fill(0);
  d.suffix.fill(0);
  d.stack_count = 0;
  d.min_code_size = header.min_code_size;
  d.clear_code = 1 << header.min_code_size;
  d.end_code = d.clear_code + 1;
  d.first_free_code = d.clear_code + 2;
  ResetTable(d);
  d.old_code = 0;
  d.first_pixel = 0;
  d.pixel_mask = (1 << header.bits_per_pixel) - 1;
}

bool ReadCodeBit(LzwDecoder& d, int& bit) {
  if (++d.bit_position == 9) {
    if (!NextByte(d, d.current_byte)) return false;
    d.bit_position = 1;
    if (++d.block_count == d.block_length) {
      // That byte was the length of the next sub-block.
      d.block_length = d.current_byte + 1;
      if (!NextByte(d, d.current_byte)) return false;
      d.block_count = 1;
    }
  }
  bit = (d.current_byte >> (d.bit_position - 1)) & 1;
  return true;
}

bool ReadCode(LzwDecoder& d, int width, int& code) {
  code = 0;
  for (int i = 0; i < width; ++i) {
    int bit = 0;
    if (!ReadCodeBit(d, bit)) return false;
    code |= bit << i;
  }
  return true;
}

void PutPixelClipped(std::int32_t x, std::int32_t y, int colour, platform::PixelFrame& frame) {
  if (y < 0 || y >= platform::kFrameHeight || x < 0 || x >= platform::kFrameWidth) return;
  if (colour < 0 || colour > 255) return;
  frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)] =
      static_cast<std::uint8_t>(colour);
}

void PutDecodedPixel(LzwDecoder& d, int value, platform::PixelFrame& frame) {
  PutPixelClipped(d.out_x, d.out_y, value, frame);
  d.out_x = static_cast<std::int16_t>(d.out_x + 1);
  if (d.out_x > d.image_right) {  // compared as 32-bit values
    d.out_x = static_cast<std::int16_t>(d.image_left);
    d.out_y = static_cast<std::int16_t>(d.out_y + 1);
  }
}

CodeResult DecodeNextCode(LzwDecoder& d, platform::PixelFrame& frame) {
  int code = 0;
  if (!ReadCode(d, d.code_width, code)) return CodeResult::kShortFile;
  if (code == d.end_code) return CodeResult::kEndCode;

  if (code == d.clear_code) {
    ResetTable(d);
    if (!ReadCode(d, d.code_width, code)) return CodeResult::kShortFile;
    d.old_code = code;
    d.first_pixel = code & d.pixel_mask;
    PutDecodedPixel(d, d.first_pixel, frame);
    return CodeResult::kDrawn;
  }

  const int incoming = code;
  // A code not yet in the table stands for the previous string plus its own first pixel.
  if (code >= d.next_code) {
    Push(d, d.first_pixel);  // the stack is empty between codes
    code = d.old_code;
  }
  while (code > d.pixel_mask) {
    if (!Push(d, d.suffix[static_cast<std::size_t>(code)])) {
      d.stack_count = 0;
      return CodeResult::kBrokenChain;
    }
    code = d.prefix[static_cast<std::size_t>(code)];
  }
  d.first_pixel = code & d.pixel_mask;
  if (!Push(d, d.first_pixel)) {
    d.stack_count = 0;
    return CodeResult::kBrokenChain;
  }
  PopAll(d, frame);

  // A full table takes no more entries; only a clear code empties it.
  if (d.next_code < kTableSize) {
    d.prefix[static_cast<std::size_t>(d.next_code)] = static_cast<std::uint16_t>(d.old_code);
    d.suffix[static_cast<std::size_t>(d.next_code)] = static_cast<std::uint16_t>(d.first_pixel);
    ++d.next_code;
  }
  d.old_code = incoming;
  if (d.next_code >= d.width_limit && d.code_width < kLargestCodeWidth) {
    ++d.code_width;
    d.width_limit *= 2;
  }
  return CodeResult::kDrawn;
}

CodeResult DecodeToEnd(LzwDecoder& d, platform::PixelFrame& frame) {
  for (;;) {
    const CodeResult result = DecodeNextCode(d, frame);
    if (result != CodeResult::kDrawn) return result;
  }
}

}  // namespace import
