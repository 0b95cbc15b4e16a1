// The decoder against giflib on pictures written by ImageMagick: the screen must hold giflib's
// indices at the image's position on a background-filled screen, clipped to 320×200, and the
// DAC the colour table divided by 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "import/gif_decoder.h"
#include "platform/default_palette.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "tests/import/core_decode.h"
#include "tests/import/gif_reference.h"

namespace import_test {
namespace {

struct Picture {
  const char* file;
  int colours;  // entries of the colour table
  int left, width, height;
};

void PrintTo(const Picture& p, std::ostream* os) {
  *os << p.file;
}

// What each picture is there for, checked from giflib's reading of it.
const Picture kPictures[] = {
    {"two.gif", 2, 0, 48, 32},           // 1 bit a pixel
    {"sixteen.gif", 16, 0, 64, 48},      // codes from 5 bits
    {"full256.gif", 256, 0, 72, 72},     // the table fills and is cleared
    {"right_edge.gif", 4, 300, 50, 40},  // across the right edge
    {"tall.gif", 16, 0, 24, 260},        // below the bottom edge
    {"one.gif", 2, 0, 1, 1},             // one pixel
    {"picture.gif", 64, 0, 320, 200},    // the whole screen
    {"interlaced.gif", 8, 0, 64, 40},    // rows stored interlaced, placed de-interlaced
};

class ReferenceTest : public ::testing::TestWithParam<Picture> {};

TEST_P(ReferenceTest, FileIsPlainGif87aAsItClaims) {
  const Picture& p = GetParam();
  const ReferencePicture ref = DecodeWithGiflib(TestData(p.file));
  ASSERT_TRUE(ref.ok) << ref.error;
  EXPECT_EQ(ref.signature, "GIF87a");
  EXPECT_FALSE(ref.extension_found);
  EXPECT_EQ(ref.record_count, 1);
  EXPECT_EQ(ref.colour_count, p.colours);
  EXPECT_EQ(ref.left, p.left);
  EXPECT_EQ(ref.top, 0);
  EXPECT_EQ(ref.width, p.width);
  EXPECT_EQ(ref.height, p.height);
  EXPECT_EQ(ref.interlaced, std::string(p.file) == "interlaced.gif");
}

TEST_P(ReferenceTest, CoreDrawsWhatGiflibReads) {
  const std::vector<std::uint8_t> bytes = TestData(GetParam().file);
  const ReferencePicture ref = DecodeWithGiflib(bytes);
  const CoreDecode core = DecodeCore(bytes);
  ASSERT_EQ(core.status, import::GifHeaderStatus::kOk);
  EXPECT_EQ(core.result, import::CodeResult::kEndCode);
  EXPECT_EQ(core.header.background, ref.background);
  for (int y = 0; y < platform::kFrameHeight; ++y) {
    for (int x = 0; x < platform::kFrameWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * platform::kFrameWidth + x);
      ASSERT_EQ(core.frame[i], ref.screen[i]) << "pixel (" << x << ", " << y << ")";
    }
  }
  for (int i = 0; i < ref.colour_count; ++i) {
    EXPECT_EQ(core.header.palette[static_cast<std::size_t>(i)],
              ref.dac_table[static_cast<std::size_t>(i)])
        << "entry " << i;
  }
}

// The whole decoder in the headless machine: mode switch, fill, palette load and key checks.
TEST_P(ReferenceTest, ScreenAndDacAfterDecodeGifToScreen) {
  const std::vector<std::uint8_t> bytes = TestData(GetParam().file);
  const ReferencePicture ref = DecodeWithGiflib(bytes);
  platform::Options options;
  options.headless = true;
  options.script_text = "wait 100000000\n";  // no key, and no end of the script while decoding
  std::string reason;
  ASSERT_TRUE(platform::Start(options, reason)) << reason;

  ::testing::internal::CaptureStdout();
  screen::Palette palette;
  const bool shown = import::DecodeGifToScreen(TestDataPath(GetParam().file).string(), palette);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(shown);
  EXPECT_EQ(out, "FName " + TestDataPath(GetParam().file).string() + "\n" +
                     (ref.interlaced ? "Image is interlaced!\n" : ""));
  EXPECT_EQ(platform::GetVideoMode(), platform::kGraphicsMode);
  EXPECT_TRUE(screen::VgaFrame() == ref.screen);

  const platform::DacTable bios = platform::DefaultGraphicsPalette();
  for (int i = 0; i < 256; ++i) {
    const auto index = static_cast<std::uint8_t>(i);
    // Registers past a short table keep the BIOS palette.
    const platform::DacEntry expected = i < ref.colour_count ? ref.dac_table[index] : bios[index];
    EXPECT_EQ(platform::DacRead(index), expected) << "register " << i;
    // The decoder's copy of the palette is the one it loaded.
    EXPECT_EQ(palette[index], expected) << "register " << i;
  }
  platform::Shutdown();
}

INSTANTIATE_TEST_SUITE_P(ImageMagickPictures, ReferenceTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(ReferenceTest, RightEdgeRowsRestartAtTheImageLeft) {
  const ReferencePicture ref = DecodeWithGiflib(TestData("right_edge.gif"));
  const CoreDecode core = DecodeCore(TestData("right_edge.gif"));
  // Row 1 starts with the 51st pixel of the data, at x 300 again.
  EXPECT_EQ(core.frame[1 * 320 + 300], ref.raster[50]);
  EXPECT_EQ(core.frame[0 * 320 + 319], ref.raster[19]);
  // Left of the image the screen keeps the background.
  EXPECT_EQ(core.frame[1 * 320 + 299], ref.background);
}

// Code widths follow the table: a 16-colour picture starts at 5 bits and widens to 6 when the
// next code reaches 32; the 256-colour noise fills the table to 4,096 and is cleared.
TEST(ReferenceTest, CodeWidthAndTableFillOverAPicture) {
  {
    const std::vector<std::uint8_t> bytes = TestData("sixteen.gif");
    import::GifHeader header;
    ASSERT_EQ(import::ReadGifHeader(bytes, header), import::GifHeaderStatus::kOk);
    EXPECT_EQ(header.min_code_size, 4);
    auto d = std::make_unique<import::LzwDecoder>();
    import::StartLzwDecoder(header, bytes, *d);
    EXPECT_EQ(d->code_width, 5);
    platform::PixelFrame frame{};
    int next_at_six = -1;
    while (import::DecodeNextCode(*d, frame) == import::CodeResult::kDrawn) {
      if (d->code_width == 6 && next_at_six < 0) next_at_six = d->next_code;
    }
    EXPECT_EQ(next_at_six, 32);
  }
  {
    const std::vector<std::uint8_t> bytes = TestData("full256.gif");
    import::GifHeader header;
    ASSERT_EQ(import::ReadGifHeader(bytes, header), import::GifHeaderStatus::kOk);
    auto d = std::make_unique<import::LzwDecoder>();
    import::StartLzwDecoder(header, bytes, *d);
    platform::PixelFrame frame{};
    int largest_next = 0;
    bool cleared_after_full = false;
    while (import::DecodeNextCode(*d, frame) == import::CodeResult::kDrawn) {
      largest_next = std::max(largest_next, d->next_code);
      if (largest_next == import::kTableSize && d->next_code < 300) cleared_after_full = true;
    }
    EXPECT_EQ(largest_next, import::kTableSize);
    EXPECT_TRUE(cleared_after_full);
  }
}

}  // namespace
}  // namespace import_test
