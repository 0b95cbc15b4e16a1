// Reads a GIF's signature, screen descriptor, colour table and image descriptor, in file order,
// stopping at the first field the decoder cannot go past.
#include "import/gif_header.h"

namespace import {
namespace {

// A cursor over the file that reports the end instead of reading past it.
class HeaderReader {
 public:
  explicit HeaderReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& value) {
    if (pos_ >= bytes_.size()) return false;
    value = bytes_[pos_++];
    return true;
  }

  bool Word(std::int32_t& value) {
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    if (!Byte(low) || !Byte(high)) return false;
    value = ReadGifWord(low, high);
    return true;
  }

  // Passes over count bytes; false when fewer are left.
  bool Skip(std::size_t count) {
    if (count > bytes_.size() - pos_) return false;
    pos_ += count;
    return true;
  }

  std::size_t Position() const { return pos_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kTableFlag = 0x80;  // in both packed bytes
constexpr std::uint8_t kInterlaceFlag = 0x40;
constexpr int kSmallestCodeSize = 1;
constexpr int kLargestCodeSize = 11;

// An extension block after its introducer: the label, then sub-blocks each led by its length,
// up to the empty one. Every kind is passed over the same way, so a label need not be known.
bool SkipExtension(HeaderReader& in) {
  std::uint8_t label = 0;
  if (!in.Byte(label)) return false;
  for (;;) {
    std::uint8_t length = 0;
    if (!in.Byte(length)) return false;
    if (length == 0) return true;
    if (!in.Skip(length)) return false;
  }
}

// A colour table of 2^bits entries, in 8-bit components; the DAC takes 6.
bool ReadColourTable(HeaderReader& in, int bits, GifHeader& header) {
  header.bits_per_pixel = bits;
  header.colour_count = 1 << bits;
  header.palette = {};
  for (int i = 0; i < header.colour_count; ++i) {
    std::uint8_t rgb[3];
    for (std::uint8_t& c : rgb) {
      if (!in.Byte(c)) return false;
    }
    header.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(rgb[0] / 4),
                                                   static_cast<std::uint8_t>(rgb[1] / 4),
                                                   static_cast<std::uint8_t>(rgb[2] / 4)};
  }
  return true;
}

}  // namespace

std::uint16_t ReadGifWord(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint16_t>(low + 256 * high);
}

GifHeaderStatus ReadGifHeader(std::span<const std::uint8_t> bytes, GifHeader& header) {
  header = GifHeader{};
  HeaderReader in(bytes);
  std::uint8_t byte = 0;

  for (int i = 0; i < 6; ++i) {
    if (!in.Byte(byte)) return GifHeaderStatus::kShortFile;
    header.signature.push_back(static_cast<char>(byte));
  }

  // Logical screen: its size is not used.
  std::int32_t screen_width = 0;
  std::int32_t screen_height = 0;
  if (!in.Word(screen_width) || !in.Word(screen_height)) return GifHeaderStatus::kShortFile;
  std::uint8_t screen_packed = 0;
  if (!in.Byte(screen_packed)) return GifHeaderStatus::kShortFile;
  if (!in.Byte(header.background)) return GifHeaderStatus::kShortFile;
  if (!in.Byte(byte)) return GifHeaderStatus::kShortFile;
  if (byte != 0) return GifHeaderStatus::kBadAspect;

  // A file without a global table (today's editors write one when every frame has its own)
  // goes straight on to the image.
  if ((screen_packed & kTableFlag) != 0 && !ReadColourTable(in, (screen_packed & 7) + 1, header)) {
    return GifHeaderStatus::kShortFile;
  }

  if (!in.Byte(byte)) return GifHeaderStatus::kShortFile;
  if (header.signature == kGif89aSignature) {
    while (byte == kExtensionIntroducer) {
      if (!SkipExtension(in)) return GifHeaderStatus::kBadExtension;
      // A file that ends after its extensions has no image.
      if (!in.Byte(byte)) return GifHeaderStatus::kNoImage;
    }
  }
  if (byte != kImageSeparator) return GifHeaderStatus::kNoImage;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!in.Word(header.left) || !in.Word(header.top) || !in.Word(width) || !in.Word(height)) {
    return GifHeaderStatus::kShortFile;
  }
  // Rows of a picture stored in order never stop at the image's height: the data decides how
  // many there are.
  header.right = header.left + width - 1;
  header.height = height;
  if (!in.Byte(byte)) return GifHeaderStatus::kShortFile;
  // The image's own table takes the global one's place for this picture.
  if ((byte & kTableFlag) != 0) {
    if (!ReadColourTable(in, (byte & 7) + 1, header)) return GifHeaderStatus::kShortFile;
    header.local_table = true;
  }
  header.interlaced = (byte & kInterlaceFlag) != 0;

  if (!in.Byte(byte)) return GifHeaderStatus::kShortFile;
  header.min_code_size = byte;
  if (header.min_code_size < kSmallestCodeSize || header.min_code_size > kLargestCodeSize) {
    return GifHeaderStatus::kBadCodeSize;
  }
  if (header.colour_count == 0) header.bits_per_pixel = header.min_code_size;
  if (!in.Byte(byte)) return GifHeaderStatus::kShortFile;
  header.first_block_length = byte;
  header.data_offset = in.Position();
  return GifHeaderStatus::kOk;
}

}  // namespace import
