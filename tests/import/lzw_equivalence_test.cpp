// The decoding core against the written procedure (one bit per call, every pixel through the
// stack and the clipped put) on thousands of random streams: sound ones from the test encoder,
// ones with codes beyond the table, random bytes, odd sub-block lengths (0 included), cut
// files, images placed across every edge of the frame and of the 16-bit output registers,
// interlaced images of every height, streams without a leading clear code, and code sizes on
// either side of the colour table's. Frame, result and file position must agree,
// decoded to the end or stopped after any number of codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "import/lzw_decoder.h"
#include "tests/import/gif_builder.h"
#include "tests/import/lzw_reference.h"

namespace import_test {
namespace {

using import::CodeResult;

struct Stream {
  import::GifHeader header;
  std::vector<std::uint8_t> bytes;  // the data sub-blocks from the first one's first byte
};

// Cuts the data into sub-blocks of random lengths; now and then a length of 0, after which the
// decoder takes every later byte as data.
std::vector<std::uint8_t> SubBlocks(const std::vector<std::uint8_t>& data, std::mt19937& rng,
                                    int& first_length) {
  std::vector<std::uint8_t> out;
  std::size_t at = 0;
  first_length = -1;
  const bool short_blocks = rng() % 2 == 0;
  while (at < data.size()) {
    int length = short_blocks ? static_cast<int>(rng() % 12) : 255 - static_cast<int>(rng() % 4);
    if (rng() % 40 == 0) length = 0;
    if (first_length < 0) {
      first_length = length;
    } else {
      out.push_back(static_cast<std::uint8_t>(length));
    }
    if (length == 0) {
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at), data.end());
      break;
    }
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), data.size() - at);
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  if (first_length < 0) first_length = 0;
  out.push_back(0);  // block terminator
  return out;
}

std::vector<std::uint8_t> Pixels(std::size_t n, int colours, std::mt19937& rng) {
  std::vector<std::uint8_t> pixels(n);
  const bool runs = rng() % 2 == 0;  // long runs make long strings
  std::uint8_t value = 0;
  for (auto& p : pixels) {
    if (!runs || rng() % 23 == 0) value = static_cast<std::uint8_t>(rng() % colours);
    p = value;
  }
  return pixels;
}

// Codes at the widths a decoder reads them with, some beyond the next free code or past the
// pixel values, with clear codes now and then and an end code at the end.
std::vector<std::uint8_t> RandomCodes(int m, std::mt19937& rng) {
  CodeWriter w;
  const int clear = 1 << m;
  int next = clear + 2;
  // Mostly a clear code first; without it the first code is read as the code after one.
  if (rng() % 4 != 0) w.Put(clear, m + 1);
  w.Put(static_cast<int>(rng() % static_cast<unsigned>(1 << (m + 1))), m + 1);
  const int count = 1 + static_cast<int>(rng() % 3000);
  for (int i = 0; i < count; ++i) {
    const int width = DecoderCodeWidth(m, next);
    int code = 0;
    const unsigned kind = rng() % 100;
    if (kind < 2) {
      w.Put(clear, width);
      w.Put(static_cast<int>(rng() % static_cast<unsigned>(1 << (m + 1))), m + 1);
      next = clear + 2;
      continue;
    }
    if (kind < 60) {
      code = static_cast<int>(rng() % static_cast<unsigned>(clear));
    } else if (kind < 95) {
      code = next == clear + 2 ? 0 : clear + 2 + static_cast<int>(rng() % (next - clear - 2));
    } else {
      code = std::min((1 << width) - 1, next + static_cast<int>(rng() % 3));
      if (code == clear || code == clear + 1) code = 0;
    }
    w.Put(code, width);
    if (next < 4096) ++next;
  }
  w.Put(clear + 1, DecoderCodeWidth(m, next));
  return w.Bytes();
}

Stream RandomStream(std::mt19937& rng) {
  Stream s;
  import::GifHeader& h = s.header;
  h.bits_per_pixel = 1 + static_cast<int>(rng() % 8);
  // Mostly the table's own size; sometimes smaller or larger than it.
  h.min_code_size = std::clamp(h.bits_per_pixel + static_cast<int>(rng() % 5) - 2, 1, 11);
  if (rng() % 2 == 0) h.min_code_size = std::max(2, h.bits_per_pixel);
  h.background = static_cast<std::uint8_t>(rng());
  static const int kLefts[] = {0, 0, 0, 3, 290, 319, 320, 1000, 32700, 32767, 32768, 65535};
  static const int kTops[] = {0, 0, 0, 5, 150, 199, 200, 32767, 32768, 65535};
  static const int kWidths[] = {1, 2, 7, 50, 100, 320, 320, 321, 1600, 40000, 65535};
  h.left = kLefts[rng() % std::size(kLefts)];
  h.top = kTops[rng() % std::size(kTops)];
  const int width = rng() % 50 == 0 ? 0 : kWidths[rng() % std::size(kWidths)];
  h.right = h.left + width - 1;
  static const int kHeights[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 40, 199, 200, 201, 1000, 65535};
  h.interlaced = rng() % 3 == 0;
  h.height = kHeights[rng() % std::size(kHeights)];

  std::vector<std::uint8_t> data;
  const unsigned kind = rng() % 10;
  const int m = h.min_code_size;
  if (kind < 5) {
    const int colours = 1 << std::min(m, h.bits_per_pixel);
    const std::size_t n = 1 + rng() % (kind == 0 ? 200000 : 8000);
    data = EncodeLzw(Pixels(n, colours, rng), m, rng() % 3 != 0, rng() % 4 != 0);
  } else if (kind < 9) {
    data = RandomCodes(m, rng);
  } else {
    data.resize(rng() % 3000);
    for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  }
  int first_length = 0;
  s.bytes = SubBlocks(data, rng, first_length);
  h.first_block_length = first_length;
  h.data_offset = 0;
  if (rng() % 8 == 0) s.bytes.resize(rng() % (s.bytes.size() + 1));  // the file cut short
  return s;
}

struct Decoded {
  CodeResult result = CodeResult::kShortFile;
  std::unique_ptr<platform::PixelFrame> frame = std::make_unique<platform::PixelFrame>();
  std::size_t bytes_used = 0;
};

// To the end in one call, or code by code (as the screen decoder runs, with the key check
// between) up to max_codes drawing codes.
Decoded DecodeCore(const Stream& s, bool code_by_code, int max_codes) {
  Decoded out;
  out.frame->fill(s.header.background);
  auto d = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(s.header, s.bytes, *d);
  if (!code_by_code) {
    out.result = import::DecodeToEnd(*d, *out.frame);
  } else {
    for (int codes = 0;; ++codes) {
      if (codes == max_codes) {
        out.result = CodeResult::kDrawn;
        break;
      }
      out.result = import::DecodeNextCode(*d, *out.frame);
      if (out.result != CodeResult::kDrawn) break;
    }
  }
  EXPECT_EQ(d->stack_count, 0);
  out.bytes_used = d->position;
  return out;
}

TEST(LzwEquivalenceTest, RandomStreamsDecodeAsTheWrittenProcedure) {
  std::mt19937 rng(20261222);
  int ended = 0, short_files = 0, broken = 0;
  for (int i = 0; i < 3000; ++i) {
    const Stream s = RandomStream(rng);
    const ReferenceDecode want = DecodeWrittenProcedure(s.header, s.bytes, -1);
    const Decoded got = DecodeCore(s, false, -1);
    ASSERT_EQ(got.result, want.result) << "case " << i;
    ASSERT_EQ(got.bytes_used, want.bytes_used) << "case " << i;
    ASSERT_TRUE(*got.frame == want.frame) << "case " << i;
    ended += want.result == CodeResult::kEndCode;
    short_files += want.result == CodeResult::kShortFile;
    broken += want.result == CodeResult::kBrokenChain;

    // Stopped after some codes, as a key stops it: the same partial picture and position.
    const int stop = static_cast<int>(rng() % static_cast<unsigned>(want.codes + 2));
    const ReferenceDecode want_part = DecodeWrittenProcedure(s.header, s.bytes, stop);
    const Decoded got_part = DecodeCore(s, true, stop);
    ASSERT_EQ(got_part.result, want_part.result) << "case " << i << " stopped at " << stop;
    ASSERT_EQ(got_part.bytes_used, want_part.bytes_used) << "case " << i << " at " << stop;
    ASSERT_TRUE(*got_part.frame == want_part.frame) << "case " << i << " stopped at " << stop;
  }
  // The streams reach every ending.
  EXPECT_GT(ended, 500);
  EXPECT_GT(short_files, 100);
  EXPECT_GT(broken, 5);
}

}  // namespace
}  // namespace import_test
