// GIFs as today's editors write them, shown by the decoder and compared pixel by pixel with
// ImageMagick's rendering of the same file: an interlaced picture, a first frame with its own
// colour table, a file with no global table, a stream without a leading clear code, and a
// picture whose background is palette entry 255. Every pixel's DAC entry must be ImageMagick's
// colour divided by 4.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/import/gif_builder.h"
#include "tests/import/gif_reference.h"
#include "tests/import/magick.h"
#include "tests/import/program_run.h"

namespace import_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct MemorySink {
  Bytes bytes;
};

int WriteMemory(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<MemorySink*>(gif->UserData)
      ->bytes.insert(static_cast<MemorySink*>(gif->UserData)->bytes.end(), data, data + length);
  return length;
}

std::vector<GifColorType> Ramp(int count, int seed) {
  std::vector<GifColorType> c(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    c[static_cast<std::size_t>(i)] = {static_cast<GifByteType>((i * 37 + seed) % 256),
                                      static_cast<GifByteType>((i * 91 + 3 * seed) % 256),
                                      static_cast<GifByteType>(255 - (i * 13 + seed) % 256)};
  }
  return c;
}

// A two-frame GIF89a written by giflib: the first frame has a colour table of its own (16
// entries, unlike the global table's 4); with_global false leaves the global table out.
Bytes LocalTableGif(bool with_global) {
  MemorySink sink;
  int error = 0;
  GifFileType* gif = EGifOpen(&sink, WriteMemory, &error);
  EXPECT_NE(gif, nullptr);
  if (gif == nullptr) return {};
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> global = Ramp(4, 200);
  std::vector<GifColorType> local = Ramp(16, 7);
  ColorMapObject* global_map = GifMakeMapObject(4, global.data());
  ColorMapObject* local_map = GifMakeMapObject(16, local.data());
  const int w = 60, h = 45;
  EXPECT_EQ(EGifPutScreenDesc(gif, w, h, 8, 0, with_global ? global_map : nullptr), GIF_OK);
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, w, h, false, local_map), GIF_OK);
    std::vector<GifPixelType> line(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>((x / 4 + y / 3 + frame) % 16);
      }
      EXPECT_EQ(EGifPutLine(gif, line.data(), w), GIF_OK);
    }
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(global_map);
  GifFreeMapObject(local_map);
  return sink.bytes;
}

// 256 colours from the test encoder with the leading clear code left out.
Bytes NoLeadingClearGif() {
  GifParts p;
  p.bits_per_pixel = 8;
  p.width = 80;
  p.height = 50;
  p.min_code_size = 8;
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < p.width * p.height; ++i)
    pixels.push_back(static_cast<std::uint8_t>((i / 7) % 256));
  p.data = EncodeLzw(pixels, 8, true, false);
  return BuildGif(p);
}

// A 256-colour picture on a white background in entry 255, with a black mark in entry 0.
Bytes Background255Gif() {
  GifParts p;
  p.bits_per_pixel = 8;
  p.width = 64;
  p.height = 40;
  p.min_code_size = 8;
  p.background = 255;
  for (int i = 0; i < 256; ++i) {
    p.palette.insert(p.palette.end(),
                     {static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i)});
  }
  p.palette[3 * 255] = p.palette[3 * 255 + 1] = p.palette[3 * 255 + 2] = 255;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(p.width * p.height), 255);
  for (int i = 0; i < p.width * p.height; i += 9)
    pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 255);
  p.data = EncodeLzw(pixels, 8);
  return BuildGif(p);
}

struct Case {
  const char* name;
  Bytes (*file)();
  bool interlace_message;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

const Case kCases[] = {
    {"interlaced", [] { return TestData("interlaced.gif"); }, true},
    {"local_table", [] { return LocalTableGif(true); }, false},
    {"no_global_table", [] { return LocalTableGif(false); }, false},
    {"no_leading_clear_code", NoLeadingClearGif, false},
    {"background_255", Background255Gif, false},
};

class GifMagickTest : public ::testing::TestWithParam<Case> {};

// Through picgrab, the square at (0, 0) after the GIF89a question and "Y": each pixel of the
// picture in the written palette is ImageMagick's colour on the 6-bit DAC.
TEST_P(GifMagickTest, PicgrabWritesWhatImageMagickShows) {
  const Case& c = GetParam();
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "picture.gif", c.file());
  const MagickPicture want = MagickDecode(dir / "picture.gif");
  ASSERT_TRUE(want.ok);
  ASSERT_LE(want.width, 100);
  ASSERT_LE(want.height, 100);
  WriteHandoff(dir, "picture.gis", "picture.gif");
  const ProgramRun run =
      RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "wait 100000\ntype 5\n", "Y\n");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out.find("Image is interlaced!") != std::string::npos, c.interlace_message);
  const auto view = FileIn(dir, "picture.gis");
  ASSERT_TRUE(view.has_value());
  ASSERT_EQ(view->size(), 11282u);
  for (int x = 0; x < want.width; ++x) {
    for (int y = 0; y < want.height; ++y) {
      const std::size_t index =
          (*view)[256u * 5 + 100u * static_cast<unsigned>(x) + static_cast<unsigned>(y)];
      const import::Rgb& m = want.pixels[static_cast<std::size_t>(y * want.width + x)];
      ASSERT_EQ(
          (platform::DacEntry{(*view)[5 * index], (*view)[5 * index + 1], (*view)[5 * index + 2]}),
          (platform::DacEntry{static_cast<std::uint8_t>(m.red / 4),
                              static_cast<std::uint8_t>(m.green / 4),
                              static_cast<std::uint8_t>(m.blue / 4)}))
          << "pixel (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TodaysGifs, GifMagickTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace import_test
