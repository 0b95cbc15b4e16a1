// The written procedure, step by step, with the decoder's own bounds on the tables and the
// stack (a full table takes no entries; a chain longer than the stack is broken).
#include "tests/import/lzw_reference.h"

#include <memory>
#include <utility>
#include <vector>

namespace import_test {
namespace {

// Decodes a GIF's LZW data one bit and one pixel at a time, as a plain model to compare the faster
// core with. DecodeWrittenProcedure sets up a Decoder from the header and calls NextCode until a
// code ends the stream, fails or the limit is reached. Each code is gathered from the sub-blocks,
// unwound onto the stack and put out pixel by pixel. All state lives in the Decoder, so a run can
// stop between any two codes.
constexpr int kTableSize = import::kTableSize;
constexpr int kStackSize = import::kStackSize;

struct Decoder {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  std::uint8_t current_byte = 0;
  // 8 means the current byte is used up, so the first bit asked for fetches a byte.
  int bit_position = 8;
  int block_length = 0;
  int block_count = 0;
  // Kept at 16 bits so that positions wrap: after 32767 comes -32768.
  std::int16_t out_x = 0, out_y = 0;
  std::int32_t image_left = 0, image_right = -1;
  bool interlaced = false;
  std::int32_t image_top = 0;
  std::vector<std::int32_t> pass_rows;  // interlaced: the image row of each stored row
  bool at_start = true;
  std::array<std::uint16_t, kTableSize> prefix{}, suffix{};
  std::array<std::uint16_t, kStackSize> stack{};
  int stack_count = 0;
  int min_code_size = 0, clear_code = 0, end_code = 0, first_free_code = 0, next_code = 0;
  int code_width = 0, width_limit = 0, old_code = 0, first_pixel = 0, pixel_mask = 0;
};

bool NextByte(Decoder& d, std::uint8_t& byte) {
  if (d.position >= d.bytes.size()) return false;
  byte = d.bytes[d.position++];
  return true;
}

// block_length is the sub-block's length plus one, so the byte that brings block_count up to it is
// the next length byte. With length 3, the fourth byte is that one. After a later length of 0 the
// limit is 1, which the count has already reached, so every byte from there on is data.
bool ReadCodeBit(Decoder& d, int& bit) {
  if (++d.bit_position == 9) {
    if (!NextByte(d, d.current_byte)) return false;
    d.bit_position = 1;
    if (++d.block_count == d.block_length) {
      d.block_length = d.current_byte + 1;
      if (!NextByte(d, d.current_byte)) return false;
      d.block_count = 1;
    }
  }
  bit = (d.current_byte >> (d.bit_position - 1)) & 1;
  return true;
}

// The first bit read is the lowest: 1, 0, 1 gives 5.
bool ReadCode(Decoder& d, int width, int& code) {
  code = 0;
  for (int i = 0; i < width; ++i) {
    int bit = 0;
    if (!ReadCodeBit(d, bit)) return false;
    code |= bit << i;
  }
  return true;
}

void PutPixelClipped(std::int32_t x, std::int32_t y, int colour, platform::PixelFrame& frame) {
  if (y < 0 || y >= 200 || x < 0 || x >= 320) return;
  if (colour < 0 || colour > 255) return;
  frame[static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(colour);
}

// Interlaced: the image rows in the order the passes store them (rows 0, 8, 16, …; then 4,
// 12, …; 2, 6, …; 1, 3, …).
std::vector<std::int32_t> PassRows(std::int32_t height) {
  std::vector<std::int32_t> rows;
  for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (std::int32_t row = first; row < height; row += step) rows.push_back(row);
  }
  return rows;
}

// The screen row of a stored row: in order, the row itself; interlaced, the one its pass puts
// it on, and none for stored rows past the last pass.
std::int32_t ScreenRow(const Decoder& d, std::int32_t y) {
  if (!d.interlaced) return y;
  // The 16-bit difference survives the wrap of out_y: with top 32767 and y -32768 it is 1, the
  // second stored row.
  const std::size_t stored = static_cast<std::uint16_t>(y - static_cast<std::int16_t>(d.image_top));
  return stored < d.pass_rows.size() ? d.image_top + d.pass_rows[stored] : -1;
}

void PutDecodedPixel(Decoder& d, int value, platform::PixelFrame& frame) {
  PutPixelClipped(d.out_x, ScreenRow(d, d.out_y), value, frame);
  d.out_x = static_cast<std::int16_t>(d.out_x + 1);
  // image_right is not wrapped. With a right edge of 39999, out_x never exceeds it and the row
  // never ends.
  if (d.out_x > d.image_right) {
    d.out_x = static_cast<std::int16_t>(d.image_left);
    d.out_y = static_cast<std::int16_t>(d.out_y + 1);
  }
}

bool Push(Decoder& d, int value) {
  if (d.stack_count >= kStackSize) return false;
  d.stack[static_cast<std::size_t>(d.stack_count++)] = static_cast<std::uint16_t>(value);
  return true;
}

// Old prefix and suffix entries stay. If the code after a clear lies beyond the table, a following
// code can still walk them through old_code, so wiping them would change the picture.
void ResetTable(Decoder& d) {
  d.code_width = d.min_code_size + 1;
  d.width_limit = 1 << d.code_width;
  d.next_code = d.first_free_code;
}

import::CodeResult NextCode(Decoder& d, platform::PixelFrame& frame){using import::CodeResult;
int code = 0;
if (!ReadCode(d, d.code_width, code)) return CodeResult::kShortFile;
if (code == d.end_code) return CodeResult::kEndCode;
// The first code of a stream that does not begin with a clear code is read as the code after
// one: it adds no entry.
const bool first = d.at_start;
d.at_start = false;
if (code == d.clear_code || first) {
  if (code == d.clear_code) {
    ResetTable(d);
    if (!ReadCode(d, d.code_width, code)) return CodeResult::kShortFile;
  }
  // This code is not tested again: a second clear code or an end code here is masked and drawn as
  // a pixel.
  d.old_code = code;
  d.first_pixel = code & d.pixel_mask;
  PutDecodedPixel(d, d.first_pixel, frame);
  return CodeResult::kDrawn;
}
const int incoming = code;
// A code not yet in the table stands for the old string plus its own first pixel, pushed first so
// that it comes out last. With old code 1, next_code 6 and code 6, the pixels are 1, 1.
if (code >= d.next_code) {
  Push(d, d.first_pixel);
  code = d.old_code;
}
// Codes beyond the table can make an entry its own prefix; the full stack is what ends such a
// loop.
while (code > d.pixel_mask) {
  if (!Push(d, d.suffix[static_cast<std::size_t>(code)])) return CodeResult::kBrokenChain;
  code = d.prefix[static_cast<std::size_t>(code)];
}
d.first_pixel = code & d.pixel_mask;
if (!Push(d, d.first_pixel)) return CodeResult::kBrokenChain;
while (d.stack_count > 0) {
  PutDecodedPixel(d, d.stack[static_cast<std::size_t>(--d.stack_count)], frame);
}
if (d.next_code < kTableSize) {
  d.prefix[static_cast<std::size_t>(d.next_code)] = static_cast<std::uint16_t>(d.old_code);
  d.suffix[static_cast<std::size_t>(d.next_code)] = static_cast<std::uint16_t>(d.first_pixel);
  ++d.next_code;
}
// Not code, which the walk has reduced to a single pixel value.
d.old_code = incoming;
// Widens as soon as the next entry would need it: with 3-bit codes, when next_code reaches 8.
if (d.next_code >= d.width_limit && d.code_width < 12) {
  ++d.code_width;
  d.width_limit *= 2;
}
return CodeResult::kDrawn;
}  // namespace

}  // namespace import_test

// A max_codes of -1 never matches the count and decodes to the end; 0 reads nothing and returns
// the filled frame.
ReferenceDecode DecodeWrittenProcedure(const import::GifHeader& header,
                                       std::span<const std::uint8_t> bytes, int max_codes) {
  ReferenceDecode out;
  out.frame.fill(header.background);
  auto d = std::make_unique<Decoder>();
  d->bytes = bytes;
  d->position = header.data_offset;
  d->block_length = header.first_block_length + 1;
  d->out_x = static_cast<std::int16_t>(header.left);
  d->out_y = static_cast<std::int16_t>(header.top);
  d->image_left = header.left;
  d->image_right = header.right;
  d->interlaced = header.interlaced;
  d->image_top = header.top;
  if (header.interlaced) d->pass_rows = PassRows(header.height);
  d->min_code_size = header.min_code_size;
  d->clear_code = 1 << header.min_code_size;
  d->end_code = d->clear_code + 1;
  d->first_free_code = d->clear_code + 2;
  // Needs min_code_size and first_free_code, so it comes after them.
  ResetTable(*d);
  d->pixel_mask = (1 << header.bits_per_pixel) - 1;
  for (;;) {
    if (out.codes == max_codes) {
      out.result = import::CodeResult::kDrawn;
      break;
    }
    out.result = NextCode(*d, out.frame);
    if (out.result != import::CodeResult::kDrawn) break;
    // Counts drawing codes only, not the one that ended the run.
    ++out.codes;
  }
  out.bytes_used = d->position;
  return out;
}

}  // namespace import_test
