// Variable-width LZW decoding of GIF image data straight into a frame. Every table, stack and
// frame index is checked before use, whatever the data holds.
//
// Codes are taken whole from a bit accumulator. A string whose entry is known to be sound (made
// since the last clear from a pixel value or another sound entry) is written straight into its
// row of the frame from its last pixel back, or skipped in one step when it lies off the frame;
// any other string, and any string that crosses the end of a row or an edge of the frame, goes
// pixel by pixel through the stack and the clipped put. Both ways leave the same pixels and the
// same output position.
#include "import/lzw_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace import {
namespace {

// Appends the next data byte to the accumulator, stepping over a sub-block's length byte; false
// at the file's end. A length of n gives n data bytes; a length of 0 gives the byte after it
// and every byte from there on, since the count of that sub-block is never reached.
bool FetchByte(LzwDecoder& d) {
  if (d.block_left == 0) {
    if (d.position >= d.bytes.size()) return false;
    const std::uint8_t length = d.bytes[d.position++];
    d.block_left = length == 0 ? kNoMoreLengthBytes : length;
  }
  if (d.position >= d.bytes.size()) return false;
  d.bits |= std::uint64_t{d.bytes[d.position++]} << d.bit_count;
  d.bit_count += 8;
  --d.block_left;
  return true;
}

// Byte by byte, only the bytes the code needs, so that a short file is found where it would be
// one bit at a time.
bool TakeCode(LzwDecoder& d, int width, int& code) {
  while (d.bit_count < width) {
    if (!FetchByte(d)) return false;
  }
  code = static_cast<int>(d.bits & ((std::uint64_t{1} << width) - 1));
  d.bits >>= width;
  d.bit_count -= width;
  return true;
}

// Bytes read ahead but not reached by any code go back, so that the decoder's position is where
// one bit at a time would have left it. They all lie in the current sub-block: only the
// eight-byte fill reads ahead, and only inside a sub-block, and a byte-by-byte fill leaves no
// whole byte untouched.
void GiveBackUnreadBytes(LzwDecoder& d) {
  const int ahead = d.bit_count >> 3;
  d.position -= static_cast<std::size_t>(ahead);
  d.block_left += static_cast<std::uint64_t>(ahead);
  d.bit_count -= 8 * ahead;
  d.bits &= (std::uint64_t{1} << d.bit_count) - 1;
}

void ResetTable(LzwDecoder& d) {
  // Entries of the table before the clear are no longer sound strings.
  for (int e = d.first_free_code; e < d.next_code; ++e) d.length[static_cast<std::size_t>(e)] = 0;
  d.code_width = d.min_code_size + 1;
  d.next_code = d.first_free_code;
}

bool Push(LzwDecoder& d, int value) {
  if (d.stack_count >= kStackSize) return false;
  d.stack[static_cast<std::size_t>(d.stack_count++)] = static_cast<std::uint16_t>(value);
  return true;
}

// The string of code through the stack, the way it is written down: walk the chain pushing
// suffixes, then pop every pixel through the clipped put. False for a chain that does not end.
[[gnu::noinline]] bool ExpandThroughStack(LzwDecoder& d, int code, platform::PixelFrame& frame) {
  // A code not yet in the table stands for the previous string plus its own first pixel.
  if (code >= d.next_code) {
    Push(d, d.first_pixel);  // the stack is empty between codes
    code = d.old_code;
  }
  while (code > d.pixel_mask) {
    if (!Push(d, d.suffix[static_cast<std::size_t>(code)])) {
      d.stack_count = 0;
      return false;
    }
    code = d.prefix[static_cast<std::size_t>(code)];
  }
  d.first_pixel = code & d.pixel_mask;
  if (!Push(d, d.first_pixel)) {
    d.stack_count = 0;
    return false;
  }
  while (d.stack_count > 0) {
    PutDecodedPixel(d, d.stack[static_cast<std::size_t>(--d.stack_count)], frame);
  }
  return true;
}

// The clear code and the code after it, which is put out as a pixel; false for a short file.
[[gnu::noinline]] bool ClearAndFirstCode(LzwDecoder& d, platform::PixelFrame& frame) {
  ResetTable(d);
  int code = 0;
  if (!TakeCode(d, d.code_width, code)) return false;
  d.old_code = code;
  d.first_pixel = code & d.pixel_mask;
  PutDecodedPixel(d, d.first_pixel, frame);
  return true;
}

// The first code of the stream: a clear code with the code after it, the end code, or any
// other code, which is taken as the code after a clear (the table is empty at the start).
[[gnu::noinline]] CodeResult FirstCode(LzwDecoder& d, platform::PixelFrame& frame) {
  d.at_start = false;
  int code = 0;
  if (!TakeCode(d, d.code_width, code)) return CodeResult::kShortFile;
  if (code == d.clear_code + 1) return CodeResult::kEndCode;
  if (code == d.clear_code) {
    return ClearAndFirstCode(d, frame) ? CodeResult::kDrawn : CodeResult::kShortFile;
  }
  d.old_code = code;
  d.first_pixel = code & d.pixel_mask;
  PutDecodedPixel(d, d.first_pixel, frame);
  return CodeResult::kDrawn;
}

[[gnu::noinline]] bool RefillByBytes(LzwDecoder& d) {
  while (d.bit_count < d.code_width) {
    if (!FetchByte(d)) return false;
  }
  return true;
}

// The row of an interlaced image of the given height that stored row `stored` goes to; −1 past
// the last stored row.
std::int32_t InterlacedRow(std::int32_t stored, std::int32_t height) {
  struct Pass {
    std::int32_t first, step;
  };
  constexpr Pass kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  if (stored < 0) return -1;
  for (const Pass& pass : kPasses) {
    const std::int32_t rows =
        height > pass.first ? (height - pass.first + pass.step - 1) / pass.step : 0;
    if (stored < rows) return pass.first + stored * pass.step;
    stored -= rows;
  }
  return -1;
}

// The frame row that the output row y (the 16-bit register) stands for: y itself for an image
// stored in order; for an interlaced one the row its pass places it on, or −1 for a stored row
// past the image's height.
std::int32_t ShownRow(const LzwDecoder& d, std::int32_t y) {
  if (!d.interlaced) return y;
  // The register starts at the image's top (as a 16-bit value) and counts the stored rows.
  const auto stored = static_cast<std::uint16_t>(y - static_cast<std::int16_t>(d.image_top));
  const std::int32_t row = InterlacedRow(stored, d.image_height);
  return row < 0 ? -1 : d.image_top + row;
}

// The stretch of the current row that strings can be written into, or skipped over, whole: up
// to the end of the image's row, to the frame's edge on either side, or to the 16-bit
// register's wrap, whichever comes first. room ≤ 0 when no string fits (every pixel wraps).
struct Stretch {
  std::int32_t room = 0;  // pixels before the stretch ends
  bool on = false;        // on the frame: the pixels are written
  std::uint8_t* out = nullptr;
};

Stretch StretchAt(const LzwDecoder& d, std::int32_t x, std::int32_t y, std::int32_t image_right,
                  platform::PixelFrame& frame) {
  Stretch s;
  y = ShownRow(d, y);
  std::int32_t end = std::min(image_right, std::int32_t{32767});
  if (y >= 0 && y < platform::kFrameHeight) {
    if (x < 0) {
      end = std::min(end, std::int32_t{-1});
    } else if (x < platform::kFrameWidth) {
      end = std::min(end, std::int32_t{platform::kFrameWidth - 1});
      s.on = true;
      s.out = frame.data() + y * platform::kFrameWidth + x;
    }
  }
  s.room = end - x + 1;
  return s;
}

// Decodes codes until the end code or a failure, or after one code when kSingle is set. The
// state that changes at every code is held in locals: the frame's bytes may alias anything, so
// state kept in the decoder would be stored and loaded again around every pixel. The rare
// paths work on the decoder, with the locals written back before and read again after.
template <bool kSingle>
CodeResult Decode(LzwDecoder& d, platform::PixelFrame& frame) {
  const std::uint8_t* const data = d.bytes.data();
  const std::size_t size = d.bytes.size();
  const int mask = d.pixel_mask;
  const int clear_code = d.clear_code;
  const std::int32_t image_right = d.image_right;

  std::uint64_t bits = d.bits;
  int bit_count = d.bit_count;
  std::size_t position = d.position;
  std::uint64_t block_left = d.block_left;
  int next_code = d.next_code;
  int code_width = d.code_width;
  int old_code = d.old_code;
  int first_pixel = d.first_pixel;
  std::int32_t x = d.out_x;
  std::int32_t y = d.out_y;
  Stretch stretch = StretchAt(d, x, y, image_right, frame);

  const auto save = [&] {
    d.bits = bits;
    d.bit_count = bit_count;
    d.position = position;
    d.block_left = block_left;
    d.next_code = next_code;
    d.code_width = code_width;
    d.old_code = old_code;
    d.first_pixel = first_pixel;
    d.out_x = static_cast<std::int16_t>(x);
    d.out_y = static_cast<std::int16_t>(y);
  };
  const auto load = [&] {
    bits = d.bits;
    bit_count = d.bit_count;
    position = d.position;
    block_left = d.block_left;
    next_code = d.next_code;
    code_width = d.code_width;
    old_code = d.old_code;
    first_pixel = d.first_pixel;
    x = d.out_x;
    y = d.out_y;
    stretch = StretchAt(d, x, y, image_right, frame);
  };

  CodeResult result = CodeResult::kDrawn;
  if (d.at_start) {
    save();
    result = FirstCode(d, frame);
    load();
    if (kSingle || result != CodeResult::kDrawn) {
      save();
      if (result != CodeResult::kShortFile) GiveBackUnreadBytes(d);
      return result;
    }
  }
  for (;;) {
    if (bit_count < code_width) {
      // Eight bytes at once while they lie inside the sub-block: the accumulator takes as many
      // whole bytes as fit, and the bits above the count are the next byte's own, so the next
      // fill writes them again unchanged.
      if (block_left >= 8 && position + 8 <= size) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + position, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        bits |= word << bit_count;
        const int taken = (63 - bit_count) >> 3;
        position += static_cast<std::size_t>(taken);
        block_left -= static_cast<std::uint64_t>(taken);
        bit_count |= 56;
      } else {
        save();
        const bool ok = RefillByBytes(d);
        load();
        if (!ok) {
          result = CodeResult::kShortFile;
          break;
        }
      }
    }
    const int code = static_cast<int>(bits & ((std::uint64_t{1} << code_width) - 1));
    bits >>= code_width;
    bit_count -= code_width;

    if (static_cast<unsigned>(code - clear_code) <= 1u) {
      if (code != clear_code) {
        result = CodeResult::kEndCode;
        break;
      }
      save();
      const bool ok = ClearAndFirstCode(d, frame);
      load();
      if (!ok) {
        result = CodeResult::kShortFile;
        break;
      }
      if (kSingle) break;
      continue;
    }

    // The string is a sound entry's, or (for a code not yet in the table) the previous code's
    // with the previous first pixel once more at its end; either way the first pixel becomes
    // that entry's.
    const bool repeat = code >= next_code;
    const int base = repeat ? old_code : code;
    const int base_length = base <= mask ? 1 : d.length[static_cast<std::size_t>(base)];
    const int n = base_length + (repeat ? 1 : 0);
    if (base_length != 0 && n <= stretch.room) {
      if (stretch.on) {
        if (repeat) stretch.out[base_length] = static_cast<std::uint8_t>(first_pixel);
        std::uint8_t* out = stretch.out + base_length - 1;
        int c = base;
        while (c > mask) {
          *out-- = static_cast<std::uint8_t>(d.suffix[static_cast<std::size_t>(c)]);
          c = d.prefix[static_cast<std::size_t>(c)];
        }
        *out = static_cast<std::uint8_t>(c);
        stretch.out += n;
      }
      first_pixel = base <= mask ? base : d.first[static_cast<std::size_t>(base)];
      x += n;
      stretch.room -= n;
      if (stretch.room == 0) {
        // The step after the stretch's last pixel, as one pixel at a time takes it.
        x = static_cast<std::int16_t>(x);
        if (x > image_right) {
          x = static_cast<std::int16_t>(d.image_left);
          y = static_cast<std::int16_t>(y + 1);
        }
        stretch = StretchAt(d, x, y, image_right, frame);
      }
    } else {
      save();
      const bool ok = ExpandThroughStack(d, code, frame);
      load();
      if (!ok) {
        result = CodeResult::kBrokenChain;
        break;
      }
    }

    // A full table takes no more entries; only a clear code empties it.
    if (next_code < kTableSize) {
      const auto e = static_cast<std::size_t>(next_code);
      d.prefix[e] = static_cast<std::uint16_t>(old_code);
      d.suffix[e] = static_cast<std::uint16_t>(first_pixel);
      // Codes up to the pixel mask are pixel values whatever their entry holds.
      if (next_code > mask) {
        const auto old = static_cast<std::size_t>(old_code);
        const int old_length = old_code <= mask ? 1 : d.length[old];
        d.length[e] = static_cast<std::uint16_t>(old_length == 0 ? 0 : old_length + 1);
        d.first[e] = static_cast<std::uint8_t>(old_code <= mask ? old_code : d.first[old]);
      }
      ++next_code;
    }
    old_code = code;
    if (next_code >= (1 << code_width) && code_width < kLargestCodeWidth) ++code_width;
    if (kSingle) break;
  }
  save();
  // A short file has been read to its end, as one bit at a time reads it.
  if (result != CodeResult::kShortFile) GiveBackUnreadBytes(d);
  return result;
}

}  // namespace

void StartLzwDecoder(const GifHeader& header, std::span<const std::uint8_t> bytes, LzwDecoder& d) {
  d.bytes = bytes;
  d.position = header.data_offset;
  d.bits = 0;
  d.bit_count = 0;
  // The first sub-block's length byte has been read; a length of 0 makes the next byte the
  // length of the one after it.
  d.block_left = static_cast<std::uint64_t>(header.first_block_length);
  d.out_x = static_cast<std::int16_t>(header.left);
  d.out_y = static_cast<std::int16_t>(header.top);
  d.image_left = header.left;
  d.image_right = header.right;
  d.interlaced = header.interlaced;
  d.image_top = header.top;
  d.image_height = header.height;
  d.at_start = true;
  d.prefix.fill(0);
  d.suffix.fill(0);
  d.length.fill(0);
  d.first.fill(0);
  d.stack_count = 0;
  d.min_code_size = header.min_code_size;
  d.clear_code = 1 << header.min_code_size;
  d.first_free_code = d.clear_code + 2;  // after the clear and end codes
  d.code_width = d.min_code_size + 1;
  d.next_code = d.first_free_code;
  d.old_code = 0;
  d.first_pixel = 0;
  d.pixel_mask = (1 << header.bits_per_pixel) - 1;
}

bool ReadCode(LzwDecoder& d, int width, int& code) {
  code = 0;
  const bool read = TakeCode(d, width, code);
  if (read) GiveBackUnreadBytes(d);
  return read;
}

void PutPixelClipped(std::int32_t x, std::int32_t y, int colour, platform::PixelFrame& frame) {
  if (y < 0 || y >= platform::kFrameHeight || x < 0 || x >= platform::kFrameWidth) return;
  if (colour < 0 || colour > 255) return;
  frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)] =
      static_cast<std::uint8_t>(colour);
}

void PutDecodedPixel(LzwDecoder& d, int value, platform::PixelFrame& frame) {
  PutPixelClipped(d.out_x, ShownRow(d, d.out_y), value, frame);
  d.out_x = static_cast<std::int16_t>(d.out_x + 1);
  if (d.out_x > d.image_right) {  // compared as 32-bit values
    d.out_x = static_cast<std::int16_t>(d.image_left);
    d.out_y = static_cast<std::int16_t>(d.out_y + 1);
  }
}

CodeResult DecodeNextCode(LzwDecoder& d, platform::PixelFrame& frame) {
  return Decode<true>(d, frame);
}

CodeResult DecodeToEnd(LzwDecoder& d, platform::PixelFrame& frame) {
  return Decode<false>(d, frame);
}

}  // namespace import
