// Test-side GIF writing for the streams and headers no ordinary encoder makes: a code writer,
// a plain LZW encoder (optionally one that never clears its full table), and a file assembler.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace import_test {

// LSB-first bit packing of codes of any width.
class CodeWriter {
 public:
  void Put(int code, int width);
  std::vector<std::uint8_t> Bytes() const;

 private:
  std::vector<std::uint8_t> bytes_;
  int used_bits_ = 0;  // in the last byte
};

// The width a GIF decoder reads its next code with, given its next free code, once it has added
// an entry since the last clear code.
int DecoderCodeWidth(int min_code_size, int next_code);

// LZW data of the pixels: a clear code first (unless leading_clear is false), the end code
// last. With clear_when_full false, a full table is kept (no clear code) and the codes go on at
// 12 bits.
std::vector<std::uint8_t> EncodeLzw(std::span<const std::uint8_t> pixels, int min_code_size,
                                    bool clear_when_full = true, bool leading_clear = true);

struct GifParts {
  std::string signature = "GIF87a";
  int bits_per_pixel = 2;  // the global table has 2^b entries
  // OR-ed into the screen descriptor's packed byte; without 0x80 no global table is written.
  std::uint8_t packed_extra = 0x80;
  std::uint8_t background = 0;
  std::uint8_t aspect = 0;
  std::vector<std::uint8_t> palette;       // 3 · 2^b bytes; made up when empty
  std::vector<std::uint8_t> before_image;  // bytes between the table and the image descriptor
  int left = 0, top = 0, width = 1, height = 1;
  std::uint8_t image_flags = 0;
  std::vector<std::uint8_t> local_table;  // written after the descriptor when non-empty
  int min_code_size = 2;
  std::vector<std::uint8_t> data;  // LZW data, cut into sub-blocks of up to 255 bytes
  bool trailer = true;             // block terminator and ";"
};

std::vector<std::uint8_t> BuildGif(const GifParts& parts);

}  // namespace import_test
