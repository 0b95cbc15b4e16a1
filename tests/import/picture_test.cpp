// PNG and JPEG pictures in picgrab, checked against ImageMagick's decoding of the same files:
// the screen and DAC after the picture is shown, the view image picgrab writes, which file a
// picture name means, and the files it refuses.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/picture_decoder.h"
#include "platform/default_palette.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "tests/import/gif_reference.h"
#include "tests/import/magick.h"
#include "tests/import/program_run.h"

namespace import_test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using import::Rgb;

// How the screen's colours must match ImageMagick's pixels.
enum class Match {
  kExact,    // at most 255 colours in the shown part: each pixel's DAC entry is its colour ÷ 4
  kReduced,  // reduced: no worse on the screen than ImageMagick's own reduction to 255 colours
};

struct Picture {
  const char* file;
  Match match;
  int width, height;  // of the shown part: the picture, fitted to the screen when larger
  bool fitted = false;
};

void PrintTo(const Picture& p, std::ostream* os) {
  *os << p.file;
}

const Picture kPictures[] = {
    {"palette.png", Match::kExact, 200, 150},   // 8-bit indices, 60 colours
    {"palette4.png", Match::kExact, 200, 150},  // 4-bit indices
    // Larger than the screen: fitted, the smaller of 320 and 200 over the width and height
    // times each side, rounded down.
    {"palette_interlaced.png", Match::kReduced, 253, 200, true},  // Adam7, 330×260
    {"grey.png", Match::kExact, 150, 100},                        // 8-bit grey, 239 levels
    {"grey.jpg", Match::kExact, 240, 160},                        // grey JPEG, 209 levels
    {"rgb.png", Match::kReduced, 300, 200, true},                 // true colour, 360×240
    {"rgba16_interlaced.png", Match::kReduced, 96, 64},           // 16 bits, alpha, Adam7
    {"colour.jpg", Match::kReduced, 266, 200, true},              // 4:2:0 colour, 400×300
    {"progressive.jpg", Match::kReduced, 160, 120},               // progressive colour
    {"cmyk.jpg", Match::kReduced, 120, 80},                       // CMYK, inverted (Adobe)
};

// The 6-bit DAC value as a screen shows it in 8 bits.
std::uint8_t Expand(std::uint8_t c) {
  return static_cast<std::uint8_t>((c << 2) | (c >> 4));
}
Rgb Shown(const platform::DacEntry& e) {
  return {Expand(e.red), Expand(e.green), Expand(e.blue)};
}
platform::DacEntry Quarter(const Rgb& c) {
  return {static_cast<std::uint8_t>(c.red / 4), static_cast<std::uint8_t>(c.green / 4),
          static_cast<std::uint8_t>(c.blue / 4)};
}

// ImageMagick's rendering of the shown part (its pixel-averaging "-scale" for a fitted one),
// and its own reduction of that to 255 colours as the DAC would show it: the bound for a
// reduced picture's error, with a little room for the two scalings' rounding.
struct Oracle {
  MagickPicture decoded;
  double reduced_error = 0;
};

constexpr double kScalingRoom = 1.5;

Oracle OracleFor(const std::filesystem::path& file, const std::string& shown) {
  Oracle o;
  o.decoded = MagickDecode(file, shown);
  const MagickPicture reduced = MagickDecode(file, shown + " +dither -colors 255");
  std::vector<Rgb> on_dac;
  for (const Rgb& c : reduced.pixels) on_dac.push_back(Shown(Quarter(c)));
  o.reduced_error = MeanColourError(on_dac, o.decoded.pixels) + kScalingRoom;
  return o;
}

std::string ShownPart(const Picture& p) {
  return p.fitted ? "-scale " + std::to_string(p.width) + "x" + std::to_string(p.height) + "!" : "";
}

Oracle OracleFor(const Picture& p) {
  return OracleFor(TestDataPath(p.file), ShownPart(p));
}

// The colours a region shows, against ImageMagick's pixels of the same region.
void ExpectColours(const Picture& p, const Oracle& o, const std::vector<Rgb>& shown,
                   const std::vector<platform::DacEntry>& dac, const std::vector<Rgb>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  if (p.match == Match::kExact) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(dac[i], Quarter(expected[i])) << "pixel " << i;
    }
  } else {
    EXPECT_LE(MeanColourError(shown, expected), o.reduced_error);
  }
}

class ShownPictureTest : public ::testing::TestWithParam<Picture> {};

// The decoder in the headless machine: mode switch, the picture at the top left, index 0 where
// it does not reach, and registers past its colours (register 255 among them: no picture
// needs it) as the mode switch left them.
TEST_P(ShownPictureTest, ScreenShowsWhatImageMagickDecodes) {
  const Picture& p = GetParam();
  const Oracle oracle = OracleFor(p);
  ASSERT_TRUE(oracle.decoded.ok);
  ASSERT_EQ(oracle.decoded.width, p.width);
  ASSERT_EQ(oracle.decoded.height, p.height);

  platform::Options options;
  options.headless = true;
  options.script_text = "wait 100000000\n";
  std::string reason;
  ASSERT_TRUE(platform::Start(options, reason)) << reason;
  const std::string name = TestDataPath(p.file).string();
  ::testing::internal::CaptureStdout();
  std::unique_ptr<import::ShownPhoto> photo;
  screen::Palette palette;
  const bool shown = import::DecodePictureToScreen(name, photo, palette);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(shown) << out;
  EXPECT_EQ(out, "FName " + name + "\n");
  EXPECT_EQ(platform::GetVideoMode(), platform::kGraphicsMode);

  platform::DacTable dac{};
  for (int i = 0; i < 256; ++i)
    dac[static_cast<std::size_t>(i)] = platform::DacRead(static_cast<std::uint8_t>(i));
  EXPECT_TRUE(palette == dac);  // the decoder's copy is the palette it loaded
  const platform::PixelFrame& screen = screen::VgaFrame();
  std::vector<Rgb> colours;
  std::vector<platform::DacEntry> entries;
  int used_above = -1;  // the highest index the picture uses
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t index = screen[static_cast<std::size_t>(y * 320 + x)];
      if (x >= p.width || y >= p.height) {
        ASSERT_EQ(index, 0) << "pixel (" << x << ", " << y << ")";
        continue;
      }
      used_above = std::max(used_above, static_cast<int>(index));
      entries.push_back(dac[index]);
      colours.push_back(Shown(dac[index]));
    }
  }
  ExpectColours(p, oracle, colours, entries, oracle.decoded.pixels);
  EXPECT_EQ(dac[255], platform::DefaultGraphicsPalette()[255]);
  EXPECT_LT(used_above, 255);
  platform::Shutdown();
}

// picgrab end to end: the modeller names "NAME.gif"; the picture is NAME with its own extension,
// in any case; four steps right and down, then the square is written.
TEST_P(ShownPictureTest, PicgrabWritesTheSquareInThePicturesColours) {
  const Picture& p = GetParam();
  const Oracle oracle = OracleFor(p);
  ASSERT_TRUE(oracle.decoded.ok);
  const std::string file = p.file;
  const std::string extension = file.substr(file.find('.'));
  std::string stored = "Photo" + extension;
  for (char& c : stored) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / stored, TestData(p.file));
  WriteHandoff(dir, "photo.gis", "photo.gif");
  const ProgramRun run =
      RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "wait 1000\ntype 66662222\ntype 5\n");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "I was run\nFName:photo.gif\nFName photo" + extension + "\n");
  EXPECT_EQ(run.log, (std::vector<std::string>{"mode 13h", "mode text", "exit 0"}));
  const auto view = FileIn(dir, "photo.gis");
  ASSERT_TRUE(view.has_value());
  ASSERT_EQ(view->size(), 11282u);

  // The square's pixels, column by column, in the colours of the written palette; where the
  // picture does not reach, index 0.
  std::vector<Rgb> colours, expected;
  std::vector<platform::DacEntry> entries;
  std::size_t at = 256 * 5;
  for (int x = 4; x < 104; ++x) {
    for (int y = 4; y < 104; ++y) {
      const std::uint8_t index = (*view)[at++];
      if (x >= p.width || y >= p.height) {
        ASSERT_EQ(index, 0);
        continue;
      }
      const platform::DacEntry e{(*view)[5u * index], (*view)[5u * index + 1],
                                 (*view)[5u * index + 2]};
      entries.push_back(e);
      colours.push_back(Shown(e));
      expected.push_back(oracle.decoded.pixels[static_cast<std::size_t>(y * p.width + x)]);
    }
  }
  ExpectColours(p, oracle, colours, entries, expected);
}

INSTANTIATE_TEST_SUITE_P(ImageMagickPictures, ShownPictureTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

// A JPEG of ImageMagick's with an EXIF block of the given byte order and orientation inserted
// after its start marker, as a phone writes it.
Bytes WithOrientation(Bytes jpeg, bool big_endian, std::uint16_t orientation) {
  const auto u16 = [big_endian](std::uint16_t v) {
    return big_endian ? Bytes{static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)}
                      : Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  };
  const auto u32 = [&](std::uint32_t v) {
    Bytes high = u16(static_cast<std::uint16_t>(v >> 16));
    Bytes low = u16(static_cast<std::uint16_t>(v));
    if (big_endian) {
      high.insert(high.end(), low.begin(), low.end());
      return high;
    }
    low.insert(low.end(), high.begin(), high.end());
    return low;
  };
  Bytes tiff = big_endian ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
  for (const Bytes& part : {u16(42), u32(8), u16(2),
                            // An entry before the orientation: the picture's description.
                            u16(0x010E), u16(2), u32(4), Bytes{'c', 'a', 'r', 0}, u16(0x0112),
                            u16(3), u32(1), u16(orientation), u16(0), u32(0)}) {
    tiff.insert(tiff.end(), part.begin(), part.end());
  }
  Bytes app1 = {'E', 'x', 'i', 'f', 0, 0};
  app1.insert(app1.end(), tiff.begin(), tiff.end());
  const auto length = static_cast<std::uint16_t>(app1.size() + 2);
  Bytes segment = {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                   static_cast<std::uint8_t>(length)};
  segment.insert(segment.end(), app1.begin(), app1.end());
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

// Every EXIF orientation, in either byte order, turns the picture as ImageMagick's
// "-auto-orient" does: the screen within the bound of a reduced picture.
TEST(OrientationTest, PhotographShowsUprightAsImageMagickTurnsIt) {
  const Bytes jpeg = TestData("progressive.jpg");  // 160×120
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const bool big_endian = orientation % 2 == 0;
    const auto dir = testsupport::FreshFolder();
    const auto file = dir / "turned.jpg";
    WriteBytes(file, WithOrientation(jpeg, big_endian, static_cast<std::uint16_t>(orientation)));
    const Oracle oracle = OracleFor(file, "-auto-orient");
    ASSERT_TRUE(oracle.decoded.ok);
    ASSERT_EQ(oracle.decoded.width, orientation >= 5 ? 120 : 160) << orientation;

    platform::Options options;
    options.headless = true;
    options.script_text = "wait 100000000\n";
    std::string reason;
    ASSERT_TRUE(platform::Start(options, reason)) << reason;
    std::unique_ptr<import::ShownPhoto> photo;
    ::testing::internal::CaptureStdout();
    screen::Palette palette;
    const bool read = import::DecodePictureToScreen(file.string(), photo, palette);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(read) << out;
    std::vector<Rgb> shown;
    for (int y = 0; y < oracle.decoded.height; ++y) {
      for (int x = 0; x < oracle.decoded.width; ++x) {
        shown.push_back(
            Shown(platform::DacRead(screen::VgaFrame()[static_cast<std::size_t>(y * 320 + x)])));
      }
    }
    EXPECT_LE(MeanColourError(shown, oracle.decoded.pixels), oracle.reduced_error)
        << "orientation " << orientation;
    platform::Shutdown();
  }
}

// A 1920×1080 photograph: fitted (320×180), then one step up with "+" (√2 larger, 452×254, the
// point under the square's centre (50, 50) kept there: the screen then starts at (21, 21) of the
// larger picture), and the square cut from what is shown.
TEST(ScaledPhotoTest, FittedAndOneStepUpAsImageMagickScalesIt) {
  const auto dir = testsupport::FreshFolder();
  const auto file = dir / "photo.jpg";
  ASSERT_EQ(std::system(("convert -seed 9 -size 1920x1080 plasma:fractal -blur 0x8 -quality 90 '" +
                         file.string() + "'")
                            .c_str()),
            0);
  // ImageMagick's screen, cut to the square at (0, 0); its own reduction to 255 colours is of
  // the whole screen, as picgrab's is.
  struct Step {
    const char* keys;
    std::string screen;
  };
  const Step steps[] = {
      {"type 5\n", "-scale 320x180!"},
      {"type +\ntype 5\n", "-scale 452x254! -crop 320x200+21+21 +repage"},
      {"type +\ntype -\ntype 5\n", "-scale 320x180!"},
  };
  for (const Step& step : steps) {
    const MagickPicture screen = MagickDecode(file, step.screen);
    const MagickPicture reduced = MagickDecode(file, step.screen + " +dither -colors 255");
    ASSERT_TRUE(screen.ok && reduced.ok);
    WriteHandoff(dir, "photo.gis", "photo.gif");
    std::filesystem::remove(dir / "photo.gis");
    const ProgramRun run =
        RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, std::string("wait 1000\n") + step.keys);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
    const auto view = FileIn(dir, "photo.gis");
    ASSERT_TRUE(view.has_value());
    ASSERT_EQ(view->size(), 11282u);
    std::vector<Rgb> colours, expected, bound;
    std::size_t at = 256 * 5;
    for (int x = 0; x < 100; ++x) {
      for (int y = 0; y < 100; ++y) {
        const std::uint8_t index = (*view)[at++];
        colours.push_back(
            Shown({(*view)[5u * index], (*view)[5u * index + 1], (*view)[5u * index + 2]}));
        const auto i = static_cast<std::size_t>(y * screen.width + x);
        expected.push_back(screen.pixels[i]);
        bound.push_back(Shown(Quarter(reduced.pixels[i])));
      }
    }
    EXPECT_LE(MeanColourError(colours, expected), MeanColourError(bound, expected) + kScalingRoom)
        << step.keys;
    // The frame's red is never written: entry 255, which no pixel of a picture reduced to 255
    // colours uses, keeps the mode's colour whatever the scaling did.
    const platform::DacEntry bios = platform::DefaultGraphicsPalette()[255];
    EXPECT_EQ((platform::DacEntry{(*view)[5 * 255], (*view)[5 * 255 + 1], (*view)[5 * 255 + 2]}),
              bios)
        << step.keys;
  }
}

// Pictures above 16 megapixels (4200×4000) are read at half their size, a PNG by the mean of
// its pixels as the rows come, a progressive JPEG by the library's scaled decoding; fitted to
// the screen (210×200), they show as ImageMagick scales the whole picture.
TEST(ScaledPhotoTest, PicturesAboveTheKeptSizeShowFitted) {
  const auto dir = testsupport::FreshFolder();
  for (const char* name : {"large.png", "large.jpg"}) {
    const auto file = dir / name;
    const std::string progressive = file.extension() == ".jpg" ? "-interlace JPEG" : "";
    ASSERT_EQ(std::system(("convert -size 4200x4000 gradient:navy-gold -fill '#e0c080' -draw "
                           "'circle 2000,2000 2000,800' -fill '#203040' -draw "
                           "'rectangle 500,600 1500,3000' -quality 90 " +
                           progressive + " '" + file.string() + "'")
                              .c_str()),
              0);
    const Oracle oracle = OracleFor(file, "-scale 210x200!");
    ASSERT_TRUE(oracle.decoded.ok);
    platform::Options options;
    options.headless = true;
    options.script_text = "wait 100000000\n";
    std::string reason;
    ASSERT_TRUE(platform::Start(options, reason)) << reason;
    std::unique_ptr<import::ShownPhoto> photo;
    ::testing::internal::CaptureStdout();
    screen::Palette palette;
    const bool read = import::DecodePictureToScreen(file.string(), photo, palette);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(read) << out;
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->picture.width, 2100) << name;
    EXPECT_EQ(photo->picture.height, 2000) << name;
    std::vector<Rgb> shown;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 210; ++x) {
        shown.push_back(
            Shown(platform::DacRead(screen::VgaFrame()[static_cast<std::size_t>(y * 320 + x)])));
      }
      for (int x = 210; x < 320; ++x) {
        ASSERT_EQ(screen::VgaFrame()[static_cast<std::size_t>(y * 320 + x)], 0) << name;
      }
    }
    EXPECT_LE(MeanColourError(shown, oracle.decoded.pixels), oracle.reduced_error) << name;
    platform::Shutdown();
  }
}

// Which file the name "scene.gif" means, given the files in the folder: the GIF when there is
// one, else the first of .png, .jpg, .jpeg.
struct Choice {
  const char* name;
  std::vector<std::string> files;  // each gets the test picture of its extension
  std::string chosen;              // the name in the "FName " line
};

void PrintTo(const Choice& c, std::ostream* os) {
  *os << c.name;
}

const Choice kChoices[] = {
    {"gif_first", {"scene.png", "SCENE.GIF", "scene.jpg"}, "scene.gif"},
    {"png_before_jpg", {"scene.jpeg", "scene.jpg", "Scene.Png"}, "scene.png"},
    {"jpg_before_jpeg", {"scene.jpeg", "SCENE.JPG"}, "scene.jpg"},
    {"jpeg_alone", {"Scene.JPEG"}, "scene.jpeg"},
    {"other_names_do_not_count",
     {"scene.png.gif.txt", "scene.bmp", "scenery.png", "scene.jpeg"},
     "scene.jpeg"},
};

Bytes PictureFor(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.ends_with(".gif")) return TestData("one.gif");
  if (lower.ends_with(".png")) return TestData("palette4.png");
  if (lower.ends_with(".jpg") || lower.ends_with(".jpeg")) return TestData("grey.jpg");
  return Bytes{'x'};
}

class ChoiceTest : public ::testing::TestWithParam<Choice> {};

TEST_P(ChoiceTest, NameMeansThisFile) {
  const Choice& c = GetParam();
  const auto dir = testsupport::FreshFolder();
  for (const std::string& f : c.files) WriteBytes(dir / f, PictureFor(f));
  WriteHandoff(dir, "scene.gis", "scene.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "wait 1000\ntype 5\n");
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "I was run\nFName:scene.gif\nFName " + c.chosen + "\n");
  EXPECT_TRUE(FileIn(dir, "scene.gis").has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, ChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceTest, NoPictureOfTheNameIsFileNotFoundForTheGif) {
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "other.png", TestData("palette4.png"));
  WriteHandoff(dir, "scene.gis", "scene.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "type 5\n");
  EXPECT_EQ(run.result.exit_code, 2);
  EXPECT_EQ(run.result.out, "I was run\nFName:scene.gif\nFName scene.gif\n");
  EXPECT_NE(run.result.err.find("Runtime error 2"), std::string::npos) << run.result.err;
  EXPECT_NE(run.result.err.find("scene.gif"), std::string::npos) << run.result.err;
}

// A PNG chunk with its length and CRC.
Bytes Chunk(const std::string& type, const Bytes& data) {
  Bytes b;
  const auto n = static_cast<std::uint32_t>(data.size());
  b.insert(b.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                     static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
  Bytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, body.data(), static_cast<uInt>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  b.insert(b.end(), {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                     static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
  return b;
}

// The signature and a header of a grey 8-bit picture of the given size, then an image data
// chunk with a few bytes: enough for a reader to know the size.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height, bool interlaced = false) {
  Bytes b = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  const Bytes ihdr = {static_cast<std::uint8_t>(width >> 24),
                      static_cast<std::uint8_t>(width >> 16),
                      static_cast<std::uint8_t>(width >> 8),
                      static_cast<std::uint8_t>(width),
                      static_cast<std::uint8_t>(height >> 24),
                      static_cast<std::uint8_t>(height >> 16),
                      static_cast<std::uint8_t>(height >> 8),
                      static_cast<std::uint8_t>(height),
                      8,
                      0,
                      0,
                      0,
                      static_cast<std::uint8_t>(interlaced ? 1 : 0)};
  const Bytes more = Chunk("IHDR", ihdr);
  b.insert(b.end(), more.begin(), more.end());
  const Bytes data = Chunk("IDAT", {0x78, 0x9C, 0x63, 0x00});
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

// grey.jpg with the size in its frame header changed.
Bytes JpegOfSize(std::uint16_t width, std::uint16_t height) {
  Bytes b = TestData("grey.jpg");
  for (std::size_t i = 2; i + 9 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = static_cast<std::uint8_t>(height >> 8);
      b[i + 6] = static_cast<std::uint8_t>(height);
      b[i + 7] = static_cast<std::uint8_t>(width >> 8);
      b[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return b;
}

struct Refusal {
  const char* name;
  const char* stored;  // the file beside "scene.gif"'s missing GIF
  std::function<Bytes()> bytes;
  std::string reason;  // the line after "Bad file."
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

const Refusal kRefusals[] = {
    {"png_cut_in_its_data", "scene.png", [] { return Cut(TestData("rgb.png"), 20000); },
     "PNG: the file ends early"},
    {"png_cut_in_its_header", "scene.png", [] { return Cut(TestData("rgb.png"), 20); },
     "PNG: the file ends early"},
    {"png_damaged_header", "scene.png",
     [] {
       Bytes b = TestData("palette.png");
       b[20] ^= 0x40;  // the width, so the header's CRC no longer matches
       return b;
     },
     "PNG: IHDR: CRC error"},
    {"png_too_wide", "scene.png", [] { return PngHeaderOnly(40000, 1); },
     "PNG: the picture is more than 32,768 pixels wide or high"},
    {"png_too_high", "scene.png", [] { return PngHeaderOnly(1, 32769); },
     "PNG: the picture is more than 32,768 pixels wide or high"},
    {"png_too_many_pixels", "scene.png", [] { return PngHeaderOnly(20000, 7000); },
     "PNG: the picture has more than 134,217,728 pixels"},
    {"png_interlaced_above_the_kept_size", "scene.png",
     [] { return PngHeaderOnly(4200, 4000, true); },
     "PNG: an interlaced picture of more than 16,777,216 pixels is not read"},
    {"jpeg_cut_in_its_data", "scene.jpg", [] { return Cut(TestData("colour.jpg"), 3000); },
     "JPEG: Premature end of JPEG file"},
    {"jpeg_cut_in_its_header", "scene.jpg", [] { return Cut(TestData("colour.jpg"), 100); },
     "JPEG: Premature end of JPEG file"},
    {"jpeg_too_many_pixels", "scene.jpg", [] { return JpegOfSize(20000, 7000); },
     "JPEG: the picture has more than 134,217,728 pixels"},
    {"text_named_png", "scene.png", [] { return Bytes{'h', 'e', 'l', 'l', 'o', 10}; },
     "neither a PNG nor a JPEG picture"},
    {"empty_jpg", "scene.jpg", [] { return Bytes{}; }, "neither a PNG nor a JPEG picture"},
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

// A picture the reader refuses: "Bad file." and the reason, in text mode, nothing written.
TEST_P(RefusalTest, BadFileAndTheReason) {
  const Refusal& r = GetParam();
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / r.stored, r.bytes());
  WriteHandoff(dir, "scene.gis", "scene.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "wait 1000\ntype 5\n");
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "I was run\nFName:scene.gif\nFName " + std::string(r.stored) +
                                "\nBad file.\n" + r.reason + "\n");
  EXPECT_EQ(run.log, (std::vector<std::string>{"exit 0"}));
  EXPECT_FALSE(FileIn(dir, "scene.gis").has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes decide which reader, not the extension: a PNG saved as ".jpeg" is shown.
TEST(RefusalTest, PngNamedJpegIsReadAsPng) {
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "scene.jpeg", TestData("palette4.png"));
  WriteHandoff(dir, "scene.gis", "scene.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "wait 1000\ntype 5\n");
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.log, (std::vector<std::string>{"mode 13h", "mode text", "exit 0"}));
  EXPECT_TRUE(FileIn(dir, "scene.gis").has_value());
}

}  // namespace
}  // namespace import_test
