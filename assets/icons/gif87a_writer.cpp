// GIF87a encoding: the header and colour table, then LZW codes packed least significant bit
// first into sub-blocks of up to 255 bytes. The table is cleared when it is full.
#include "assets/icons/gif87a_writer.h"

#include <algorithm>
#include <unordered_map>

namespace icons {
namespace {

constexpr int kMaxCode = 4096;  // codes of 12 bits

class BitPacker {
 public:
  void Put(int code, int width) {
    for (int i = 0; i < width; ++i) {
      if (bit_ == 0) data_.push_back(0);
      if ((code >> i) & 1) data_.back() = static_cast<std::uint8_t>(data_.back() | (1 << bit_));
      bit_ = (bit_ + 1) % 8;
    }
  }
  const std::vector<std::uint8_t>& Data() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  int bit_ = 0;
};

// The decoder adds its table entries one code after the encoder, so the code width follows the
// decoder's count: it grows when the decoder's next code reaches 2^width.
class LzwEncoder {
 public:
  explicit LzwEncoder(int min_code_size)
      : min_code_size_(min_code_size),
        clear_(1 << min_code_size),
        end_(clear_ + 1),
        first_free_(clear_ + 2) {}

  std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> pixels) {
    Clear();
    if (!pixels.empty()) {
      int current = pixels[0];
      for (std::size_t i = 1; i < pixels.size(); ++i) {
        const int key = current * 256 + pixels[i];
        if (const auto it = table_.find(key); it != table_.end()) {
          current = it->second;
          continue;
        }
        Emit(current);
        if (next_ < kMaxCode) {
          table_[key] = next_++;
        } else {
          Clear();
        }
        current = pixels[i];
      }
      Emit(current);
    }
    Emit(end_);
    return out_.Data();
  }

 private:
  int Width() const {
    int width = min_code_size_ + 1;
    while (width < 12 && decoder_next_ >= (1 << width)) ++width;
    return width;
  }

  void Emit(int code) {
    out_.Put(code, Width());
    if (code == clear_ || code == end_) return;
    if (first_after_clear_) {
      first_after_clear_ = false;
    } else if (decoder_next_ < kMaxCode) {
      ++decoder_next_;
    }
  }

  void Clear() {
    Emit(clear_);
    table_.clear();
    next_ = first_free_;
    decoder_next_ = first_free_;
    first_after_clear_ = true;
  }

  int min_code_size_;
  int clear_, end_, first_free_;
  std::unordered_map<int, int> table_;
  int next_ = 0;
  int decoder_next_ = 0;
  bool first_after_clear_ = true;
  BitPacker out_;
};

void PutWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> EncodeGif87a(int width, int height, std::span<const std::uint8_t> pixels,
                                       std::span<const Rgb> palette, int bits_per_pixel,
                                       std::uint8_t background) {
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
  PutWord(out, width);
  PutWord(out, height);
  // Global table present, colour resolution and table size from the bits per pixel.
  const int b = bits_per_pixel - 1;
  out.push_back(static_cast<std::uint8_t>(0x80 | (b << 4) | b));
  out.push_back(background);
  out.push_back(0);  // no aspect ratio
  for (const Rgb& c : palette) out.insert(out.end(), {c.red, c.green, c.blue});

  out.push_back(',');
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, width);
  PutWord(out, height);
  out.push_back(0);  // no local table, not interlaced

  const int min_code_size = std::max(2, bits_per_pixel);
  out.push_back(static_cast<std::uint8_t>(min_code_size));
  const std::vector<std::uint8_t> data = LzwEncoder(min_code_size).Encode(pixels);
  for (std::size_t i = 0; i < data.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - i);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
               data.begin() + static_cast<std::ptrdiff_t>(i + n));
  }
  out.push_back(0);    // block terminator
  out.push_back(';');  // trailer
  return out;
}

}  // namespace icons
