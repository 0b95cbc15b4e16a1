// The decoding core on streams made to order: bit order across sub-blocks, the header's
// refusals, the table rules, and safety on data that no encoder writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "tests/import/core_decode.h"
#include "tests/import/gif_builder.h"
#include "tests/import/gif_reference.h"

namespace import_test {
namespace {

using import::CodeResult;
using import::GifHeaderStatus;

std::vector<std::uint8_t> RandomPixels(std::size_t n, int colours, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> pixels(n);
  for (auto& p : pixels) p = static_cast<std::uint8_t>(rng() % static_cast<unsigned>(colours));
  return pixels;
}

// The pixels of an image at (0, 0) read back from the frame, row by row.
std::vector<std::uint8_t> Pixels(const platform::PixelFrame& frame, int width, int height) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.push_back(frame[static_cast<std::size_t>(y * 320 + x)]);
  }
  return out;
}

TEST(GifWordTest, FirstByteIsLow) {
  EXPECT_EQ(import::ReadGifWord(0x34, 0x12), 0x1234);
  EXPECT_EQ(import::ReadGifWord(0xFF, 0xFF), 0xFFFF);
}

// Codes are read least significant bit first, and the length byte of the next sub-block is
// stepped over wherever it falls inside a code.
TEST(ReadCodeTest, BitsCrossBytesAndSubBlocks) {
  const std::vector<std::uint8_t> bytes = {0xA5, 2, 0x0F, 0xF0};
  import::GifHeader header;
  header.first_block_length = 1;
  header.min_code_size = 2;
  header.bits_per_pixel = 2;
  auto d = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(header, bytes, *d);
  int code = 0;
  ASSERT_TRUE(import::ReadCode(*d, 12, code));
  EXPECT_EQ(code, 0xFA5);
  ASSERT_TRUE(import::ReadCode(*d, 8, code));
  EXPECT_EQ(code, 0x00);
  ASSERT_TRUE(import::ReadCode(*d, 4, code));
  EXPECT_EQ(code, 0xF);
  EXPECT_FALSE(import::ReadCode(*d, 1, code));  // the file has ended
}

TEST(PutPixelClippedTest, WritesOnlyOnTheScreenAndOnlyPaletteIndices) {
  struct Case {
    int x, y, colour;
    bool written;
  };
  const Case cases[] = {{0, 0, 7, true},    {319, 199, 7, true}, {-1, 0, 7, false},
                        {320, 0, 7, false}, {0, -1, 7, false},   {0, 200, 7, false},
                        {5, 5, 256, false}, {5, 5, -1, false},   {5, 5, 255, true}};
  for (const Case& c : cases) {
    platform::PixelFrame frame{};
    import::PutPixelClipped(c.x, c.y, c.colour, frame);
    const bool any = std::any_of(frame.begin(), frame.end(), [](auto v) { return v != 0; });
    EXPECT_EQ(any, c.written) << c.x << "," << c.y << " colour " << c.colour;
    if (c.written) {
      EXPECT_EQ(frame[static_cast<std::size_t>(c.y * 320 + c.x)], c.colour);
    }
  }
}

TEST(GifHeaderTest, RefusalsStopWhereTheyAreFound) {
  struct Case {
    const char* what;
    GifParts parts;
    GifHeaderStatus status;
  };
  GifParts plain;
  plain.data = EncodeLzw(std::vector<std::uint8_t>{1}, 2);
  auto with = [&plain](auto change) {
    GifParts p = plain;
    change(p);
    return p;
  };
  const Case cases[] = {
      {"plain", plain, GifHeaderStatus::kOk},
      {"aspect byte", with([](GifParts& p) { p.aspect = 49; }), GifHeaderStatus::kBadAspect},
      {"extension", with([](GifParts& p) {
         p.before_image = {0x21, 0xFE, 1, 'x', 0};
       }),
       GifHeaderStatus::kNoImage},
      {"trailer only", with([](GifParts& p) { p.before_image = {0x3B}; }),
       GifHeaderStatus::kNoImage},
      {"local table", with([](GifParts& p) {
         p.image_flags = 0x81;
         p.local_table.assign(12, 0);
       }),
       GifHeaderStatus::kOk},
      {"local table cut", with([](GifParts& p) {
         p.image_flags = 0x87;
         p.local_table.assign(12, 0);
         p.data.clear();
         p.trailer = false;
       }),
       GifHeaderStatus::kShortFile},
      {"code size 0", with([](GifParts& p) { p.min_code_size = 0; }),
       GifHeaderStatus::kBadCodeSize},
      {"code size 12", with([](GifParts& p) { p.min_code_size = 12; }),
       GifHeaderStatus::kBadCodeSize},
      {"code size 255", with([](GifParts& p) { p.min_code_size = 255; }),
       GifHeaderStatus::kBadCodeSize},
  };
  for (const Case& c : cases) {
    import::GifHeader header;
    EXPECT_EQ(import::ReadGifHeader(BuildGif(c.parts), header), c.status) << c.what;
  }
}

TEST(GifHeaderTest, FieldsAndPaletteInDacUnits) {
  GifParts p;
  p.bits_per_pixel = 2;
  p.palette = {255, 254, 253, 3, 4, 7, 8, 128, 252, 0, 1, 2};
  p.background = 3;
  p.left = 300;
  p.top = 17;
  p.width = 50;
  p.image_flags = 0x40;
  p.data = EncodeLzw(std::vector<std::uint8_t>{1}, 2);
  import::GifHeader h;
  ASSERT_EQ(import::ReadGifHeader(BuildGif(p), h), GifHeaderStatus::kOk);
  EXPECT_EQ(h.signature, "GIF87a");
  EXPECT_EQ(h.colour_count, 4);
  EXPECT_EQ(h.background, 3);
  EXPECT_EQ(h.left, 300);
  EXPECT_EQ(h.top, 17);
  EXPECT_EQ(h.right, 349);
  EXPECT_TRUE(h.interlaced);
  EXPECT_EQ(h.palette[0], (platform::DacEntry{63, 63, 63}));
  EXPECT_EQ(h.palette[1], (platform::DacEntry{0, 1, 1}));
  EXPECT_EQ(h.palette[2], (platform::DacEntry{2, 32, 63}));
  EXPECT_EQ(h.palette[3], (platform::DacEntry{0, 0, 0}));
  EXPECT_EQ(h.palette[4], (platform::DacEntry{0, 0, 0}));  // past the table
}

// Which table the picture takes: the image's own before the global one; without a global
// table, the image's own; without either, none (the DAC keeps its colours) and every code
// below the clear code a pixel value.
TEST(GifHeaderTest, TheImagesOwnTableComesFirst) {
  const std::vector<std::uint8_t> local = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  struct Case {
    const char* what;
    std::uint8_t screen_flags;
    std::uint8_t image_flags;
    int colours;
    platform::DacEntry first;
  };
  const Case cases[] = {
      {"global only", 0x80, 0x00, 8, {0, 63, 0}},
      {"global and local", 0x80, 0x81, 4, {2, 5, 7}},
      {"local only", 0x00, 0x81, 4, {2, 5, 7}},
      {"neither", 0x00, 0x00, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    GifParts p;
    p.bits_per_pixel = 3;
    p.packed_extra = c.screen_flags;
    p.image_flags = c.image_flags;
    if (c.image_flags != 0) p.local_table = local;
    p.width = 3;
    p.data = EncodeLzw(std::vector<std::uint8_t>{1, 2, 3}, 2);
    const std::vector<std::uint8_t> file = BuildGif(p);
    const CoreDecode core = DecodeCore(file);
    ASSERT_EQ(core.status, GifHeaderStatus::kOk) << c.what;
    EXPECT_EQ(core.result, CodeResult::kEndCode) << c.what;
    EXPECT_EQ(core.header.colour_count, c.colours) << c.what;
    EXPECT_EQ(core.header.palette[0], c.first) << c.what;
    EXPECT_EQ(Pixels(core.frame, 3, 1), (std::vector<std::uint8_t>{1, 2, 3})) << c.what;
    if (c.colours > 0) {
      const ReferencePicture ref = DecodeWithGiflib(file);
      ASSERT_TRUE(ref.ok) << c.what << ": " << ref.error;
      EXPECT_EQ(ref.colour_count, c.colours) << c.what;
      EXPECT_EQ(ref.dac_table, core.header.palette) << c.what;
    }
  }
}

// Streams from the test encoder, checked against giflib: a code equal to the next free code
// (a run), long runs at every code size, and a full table that is never cleared.
TEST(LzwTest, StreamsAgreeWithGiflib) {
  struct Case {
    const char* what;
    int bits;
    int width, height;
    std::vector<std::uint8_t> pixels;
    bool clear_when_full;
  };
  std::vector<Case> cases = {
      {"run of one colour", 2, 40, 1, std::vector<std::uint8_t>(40, 2), true},
      {"noise, 4 colours", 2, 64, 64, RandomPixels(64 * 64, 4, 1), true},
      {"noise, 256 colours, full table kept", 8, 100, 100, RandomPixels(100 * 100, 256, 2), false},
      {"noise, 16 colours, full table kept", 4, 120, 120, RandomPixels(120 * 120, 16, 3), false},
      {"two colours in long runs", 1, 200, 150, {}, true},
  };
  for (int i = 0; i < 200 * 150; ++i) cases.back().pixels.push_back((i / 97) % 2);
  for (const Case& c : cases) {
    GifParts p;
    p.bits_per_pixel = c.bits;
    p.width = c.width;
    p.height = c.height;
    p.min_code_size = std::max(2, c.bits);
    p.data = EncodeLzw(c.pixels, p.min_code_size, c.clear_when_full);
    const std::vector<std::uint8_t> file = BuildGif(p);
    const ReferencePicture ref = DecodeWithGiflib(file);
    ASSERT_TRUE(ref.ok) << c.what << ": " << ref.error;
    ASSERT_EQ(ref.raster, c.pixels) << c.what;  // the encoder itself is right
    const CoreDecode core = DecodeCore(file);
    EXPECT_EQ(core.result, CodeResult::kEndCode) << c.what;
    EXPECT_TRUE(core.frame == ref.screen) << c.what;
  }
}

// Minimum code sizes 1 and 11 are the ends of the range the tables take.
TEST(LzwTest, SmallestAndLargestCodeSizes) {
  for (int m : {1, 11}) {
    GifParts p;
    p.bits_per_pixel = m == 1 ? 1 : 8;
    p.width = 90;
    p.height = 90;
    p.min_code_size = m;
    std::vector<std::uint8_t> pixels = RandomPixels(90 * 90, m == 1 ? 2 : 256, 4);
    // With m = 1 the first free code (4) needs 3 bits before the first entry widens the codes to
    // 3 bits, so the second code must not be that entry: the picture starts 0, 1, 0.
    if (m == 1) {
      pixels[0] = 0;
      pixels[1] = 1;
      pixels[2] = 0;
    }
    p.data = EncodeLzw(pixels, m);
    const CoreDecode core = DecodeCore(BuildGif(p));
    ASSERT_EQ(core.status, GifHeaderStatus::kOk) << m;
    EXPECT_EQ(core.result, CodeResult::kEndCode) << m;
    EXPECT_EQ(Pixels(core.frame, 90, 90), pixels) << m;
  }
}

// A file cut anywhere before the end code ends in a short read; cut after it, nothing is
// missed, since the block terminator and the trailer are never read.
TEST(LzwTest, FileCutAnywhere) {
  for (const char* name : {"two.gif", "sixteen.gif"}) {
    const std::vector<std::uint8_t> bytes = TestData(name);
    const CoreDecode whole = DecodeCore(bytes);
    ASSERT_EQ(whole.result, CodeResult::kEndCode);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      const CoreDecode cut = DecodeCore(std::span(bytes).first(n));
      const bool short_read =
          cut.status == GifHeaderStatus::kShortFile || cut.result == CodeResult::kShortFile;
      EXPECT_EQ(short_read, n < whole.bytes_used) << name << " cut at " << n;
      if (!short_read) {
        EXPECT_TRUE(cut.frame == whole.frame);
      }
    }
  }
}

// After the first code following a clear, a code beyond the next free code takes the
// not-yet-in-table path; prefix[7] = 7 then makes a chain that never ends, which stops the
// decoding with the pixels so far kept.
TEST(LzwTest, ChainThatDoesNotEndStopsTheDecoding) {
  CodeWriter w;
  // m = 2: clear 4, end 5, first free 6; all codes 3 bits wide until next reaches 8.
  w.Put(4, 3);  // clear
  w.Put(1, 3);  // pixel 1
  w.Put(7, 3);  // beyond next (6): old string + its first pixel: 1 1; entry 6 = (1, 1)
  w.Put(6, 3);  // 1 1; entry 7 = (7, 1), a loop; next 8, width 4
  w.Put(7, 4);  // walks 7 → 7 → …
  w.Put(5, 4);
  GifParts p;
  p.width = 10;
  p.background = 3;
  p.data = w.Bytes();
  const std::vector<std::uint8_t> file = BuildGif(p);
  import::GifHeader header;
  ASSERT_EQ(import::ReadGifHeader(file, header), GifHeaderStatus::kOk);
  auto d = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(header, file, *d);
  platform::PixelFrame frame{};
  frame.fill(3);
  EXPECT_EQ(import::DecodeNextCode(*d, frame), CodeResult::kDrawn);
  EXPECT_EQ(import::DecodeNextCode(*d, frame), CodeResult::kDrawn);
  EXPECT_EQ(import::DecodeNextCode(*d, frame), CodeResult::kDrawn);
  EXPECT_EQ(import::DecodeNextCode(*d, frame), CodeResult::kBrokenChain);
  EXPECT_EQ(Pixels(frame, 10, 1), (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 3, 3, 3, 3, 3}));
  EXPECT_EQ(d->stack_count, 0);
}

// A full table with no clear code takes no more entries, whatever follows.
TEST(LzwTest, FullTableWithoutClearStaysFull) {
  CodeWriter w;
  w.Put(256, 9);
  int next = 258;
  w.Put(1, 9);
  std::mt19937 rng(5);
  for (int i = 0; i < 20000; ++i) {
    w.Put(static_cast<int>(rng() % 256), DecoderCodeWidth(8, next));
    if (next < 4096) ++next;
  }
  w.Put(257, 12);
  GifParts p;
  p.bits_per_pixel = 8;
  p.min_code_size = 8;
  p.width = 320;
  p.data = w.Bytes();
  const std::vector<std::uint8_t> file = BuildGif(p);
  import::GifHeader header;
  ASSERT_EQ(import::ReadGifHeader(file, header), GifHeaderStatus::kOk);
  auto d = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(header, file, *d);
  platform::PixelFrame frame{};
  CodeResult r;
  while ((r = import::DecodeNextCode(*d, frame)) == CodeResult::kDrawn) {
    ASSERT_LE(d->next_code, import::kTableSize);
    ASSERT_LE(d->code_width, 12);
  }
  EXPECT_EQ(r, CodeResult::kEndCode);
  EXPECT_EQ(d->next_code, import::kTableSize);
}

// Whatever the data after a sound header, the core ends with one of its results, never outside
// its tables or the frame (the sanitizer build checks the memory side).
TEST(LzwTest, RandomDataAfterAGoodHeader) {
  std::mt19937 rng(6);
  for (int round = 0; round < 300; ++round) {
    GifParts p;
    p.bits_per_pixel = 1 + static_cast<int>(rng() % 8);
    p.min_code_size = 1 + static_cast<int>(rng() % 11);
    p.left = static_cast<int>(rng() % 400);
    p.top = static_cast<int>(rng() % 250);
    p.width = static_cast<int>(rng() % 330);
    p.data.resize(rng() % 3000);
    for (auto& b : p.data) b = static_cast<std::uint8_t>(rng());
    p.trailer = (round % 2) == 0;
    const CoreDecode c = DecodeCore(BuildGif(p));
    EXPECT_EQ(c.status, GifHeaderStatus::kOk);
  }
}

}  // namespace
}  // namespace import_test

namespace import_test {
namespace {

// The output position is a pair of 16-bit registers: a left or top word of 32768 or more starts
// at a negative position, and a row that runs past x 32767 wraps to −32768 before it can pass
// the image's right edge, which is compared as a 32-bit value.
TEST(LzwOutputPosition, SixteenBitRegistersWrap) {
  // 4×3 pixels, rows of colours 1, 2 and 3.
  const std::vector<std::uint8_t> pixels{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
  struct Case {
    int left, top;
    std::vector<std::pair<int, int>> at;  // (x, y) of the pixels 0, 1, 2, …; off-screen ones too
  };
  auto row_major = [](int x0, int y0) {
    std::vector<std::pair<int, int>> at;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) at.emplace_back(x0 + c, y0 + r);
    }
    return at;
  };
  std::vector<std::pair<int, int>> one_row;
  for (int i = 0; i < 12; ++i) one_row.emplace_back(-2 + i, 0);  // never wraps: x ≤ 65537
  const Case cases[] = {
      {10, 0, row_major(10, 0)},
      {10, 65535, row_major(10, -1)},  // top 65535 is row −1
      {65534, 0, one_row},
  };
  for (const Case& c : cases) {
    GifParts parts;
    parts.left = c.left;
    parts.top = c.top;
    parts.width = 4;
    parts.height = 3;
    parts.data = EncodeLzw(pixels, 2);
    const CoreDecode d = DecodeCore(BuildGif(parts));
    platform::PixelFrame want{};
    want.fill(parts.background);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const auto [x, y] = c.at[i];
      if (x >= 0 && x < 320 && y >= 0 && y < 200) {
        want[static_cast<std::size_t>(y * 320 + x)] = pixels[i];
      }
    }
    EXPECT_TRUE(d.frame == want) << "left " << c.left << " top " << c.top;
  }
}

}  // namespace
}  // namespace import_test
