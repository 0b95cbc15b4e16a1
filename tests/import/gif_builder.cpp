// GIF files assembled field by field, and a plain LZW encoder that follows a decoder's widths.
#include "tests/import/gif_builder.h"

#include <algorithm>
#include <unordered_map>

namespace import_test {

// Bit 0 of the code goes into the lowest free bit of the last byte, and a code may run on into the
// next byte. Codes 4, 1 and 5 at width 3 give 0x4C, 0x01; the unused high bits stay zero.
void CodeWriter::Put(int code, int width) {
  for (int i = 0; i < width; ++i) {
    if (used_bits_ == 0) bytes_.push_back(0);
    if ((code >> i) & 1)
      bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (1 << used_bits_));
    used_bits_ = (used_bits_ + 1) % 8;
  }
}

std::vector<std::uint8_t> CodeWriter::Bytes() const {
  return bytes_;
}

// The width grows as soon as the next code no longer fits: with a minimum size of 2, next code 7
// is read with 3 bits and 8 with 4. It stops at 12.
int DecoderCodeWidth(int min_code_size, int next_code) {
  int width = min_code_size + 1;
  while (width < 12 && next_code >= (1 << width)) ++width;
  return width;
}

// Greedy matching: the current string grows while the table knows it, and its code goes out when
// the next pixel breaks the match. Every pixel must be below 1 << min_code_size, or it would
// collide with the clear and end codes.
std::vector<std::uint8_t> EncodeLzw(std::span<const std::uint8_t> pixels, int min_code_size,
                                    bool clear_when_full, bool leading_clear) {
  const int clear = 1 << min_code_size;
  const int first_free = clear + 2;
  CodeWriter out;
  std::unordered_map<int, int> table;
  int next = first_free;  // the encoder's next entry
  // The decoder's state, one entry behind: it widens its codes only after adding an entry.
  int decoder_next = first_free;
  int width = min_code_size + 1;
  bool first_after_clear = true;
  auto emit = [&](int code) {
    // The code is written before any state changes, so a clear code still goes out at the old
    // width.
    out.Put(code, width);
    if (code == clear) {
      decoder_next = first_free;
      width = min_code_size + 1;
      first_after_clear = true;
    } else if (code == clear + 1) {
    } else if (first_after_clear) {
      // The first code after a clear has no string before it to extend, so the decoder adds no
      // entry for it.
      first_after_clear = false;
    } else {
      // With a minimum size of 2, the second and third codes after a clear take this from 6 to 8,
      // so the fourth is written with 4 bits.
      if (decoder_next < 4096) ++decoder_next;
      if (decoder_next >= (1 << width) && width < 12) ++width;
    }
  };
  // The decoder starts as a clear code leaves it, so the first one may be left out.
  if (leading_clear) emit(clear);
  if (!pixels.empty()) {
    int current = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
      // Pixels are below 256, so each pair of string code and pixel has a key of its own.
      const int key = current * 256 + pixels[i];
      if (const auto it = table.find(key); it != table.end()) {
        current = it->second;
        continue;
      }
      emit(current);
      if (next < 4096) {
        table[key] = next++;
      } else if (clear_when_full) {
        // The table and next must be reset along with the decoder state that emit resets;
        // otherwise later codes would name entries the decoder has dropped.
        emit(clear);
        table.clear();
        next = first_free;
      }
      current = pixels[i];
    }
    // The last match is still pending when the pixels run out.
    emit(current);
  }
  emit(clear + 1);
  return out.Bytes();
}

std::vector<std::uint8_t> BuildGif(const GifParts& p) {
  std::vector<std::uint8_t> g(p.signature.begin(), p.signature.end());
  auto word = [&g](int v) {
    g.push_back(static_cast<std::uint8_t>(v & 255));
    g.push_back(static_cast<std::uint8_t>((v >> 8) & 255));
  };
  word(std::max(p.left + p.width, 1));
  word(std::max(p.top + p.height, 1));
  g.push_back(static_cast<std::uint8_t>(((p.bits_per_pixel - 1) & 7) | p.packed_extra));
  g.push_back(p.background);
  g.push_back(p.aspect);
  const std::size_t entries = std::size_t{1} << p.bits_per_pixel;
  if ((p.packed_extra & 0x80) == 0) {
    // No global table.
  } else if (p.palette.empty()) {
    // The values wrap at 256, but green differs in every entry.
    for (std::size_t i = 0; i < entries; ++i) {
      g.insert(g.end(), {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(255 - i),
                         static_cast<std::uint8_t>(i * 16)});
    }
  } else {
    g.insert(g.end(), p.palette.begin(), p.palette.end());
  }
  g.insert(g.end(), p.before_image.begin(), p.before_image.end());
  g.push_back(0x2C);
  word(p.left);
  word(p.top);
  word(p.width);
  word(p.height);
  g.push_back(p.image_flags);
  // The table is written whatever image_flags says, so the caller must set the flags to match it.
  g.insert(g.end(), p.local_table.begin(), p.local_table.end());
  g.push_back(static_cast<std::uint8_t>(p.min_code_size));
  // 600 bytes of data become sub-blocks of 255, 255 and 90; empty data writes none.
  for (std::size_t i = 0; i < p.data.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, p.data.size() - i);
    g.push_back(static_cast<std::uint8_t>(n));
    g.insert(g.end(), p.data.begin() + static_cast<std::ptrdiff_t>(i),
             p.data.begin() + static_cast<std::ptrdiff_t>(i + n));
  }
  if (p.trailer) g.insert(g.end(), {0x00, 0x3B});
  return g;
}

}  // namespace import_test
