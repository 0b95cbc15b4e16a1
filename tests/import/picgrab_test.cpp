// picgrab end to end: scripted headless runs with a hand-off file, checked against the view
// image built from giflib's reading of the picture and the written file layout.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/import/expected_view.h"
#include "tests/import/gif_reference.h"
#include "tests/import/program_run.h"

namespace import_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The least-used index of the start square; the highest among equal counts.
std::uint8_t FrameColour(const platform::PixelFrame& screen) {
  std::array<int, 256> count{};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) ++count[screen[static_cast<std::size_t>(y * 320 + x)]];
  }
  int best = 0;
  for (int i = 0; i < 256; ++i) {
    if (count[static_cast<std::size_t>(i)] <= count[static_cast<std::size_t>(best)]) best = i;
  }
  return static_cast<std::uint8_t>(best);
}

struct Crop {
  const char* name;
  std::string keys;  // the script's lines after the picture has been decoded
  int x0, y0;
};

void PrintTo(const Crop& c, std::ostream* os) {
  *os << c.name;
}

std::string Repeat(char c, int n) {
  return std::string(static_cast<std::size_t>(n), c);
}

const Crop kCrops[] = {
    {"five_at_once", "type 5\n", 0, 0},
    {"six_then_two", "type 6\nwait 10\ntype 2\nwait 10\ntype 5\n", 1, 1},
    {"keys_in_one_burst", "type 6666222\ntype 5\n", 4, 3},
    {"other_keys_do_not_move", "type 7913xq \ntype 5\n", 0, 0},
    {"up_and_left_stop_at_the_edge", "type 884448\ntype 5\n", 0, 0},
    {"right_and_down_stop_at_the_edge",
     "type " + Repeat('6', 300) + Repeat('2', 150) + "\ntype 5\n", 220, 100},
    {"back_from_the_far_corner", "type " + Repeat('6', 300) + Repeat('2', 150) + "48\ntype 5\n",
     219, 99},
};

// Decoding a 320×200 picture takes fewer polls than this, one per code.
const std::string kAfterDecoding = "wait 100000\n";

class CropTest : public ::testing::TestWithParam<Crop> {};

TEST_P(CropTest, WritesTheSquareUnderTheFrame) {
  const Crop& c = GetParam();
  const auto dir = testsupport::FreshFolder();
  const Bytes gif = TestData("picture.gif");
  const ReferencePicture ref = DecodeWithGiflib(gif);
  WriteBytes(dir / "mountain.gif", gif);
  WriteHandoff(dir, "mountain.gis", "mountain.gif");
  const ProgramRun run =
      RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, kAfterDecoding + c.keys);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "I was run\nFName:mountain.gif\nFName mountain.gif\n");
  EXPECT_EQ(run.log, (std::vector<std::string>{"mode 13h", "mode text", "exit 0"}));
  const auto view = FileIn(dir, "mountain.gis");
  ASSERT_TRUE(view.has_value());
  ASSERT_EQ(view->size(), 11282u);
  EXPECT_TRUE(*view == ExpectedViewImage(ref.screen, DacAfterDecode(ref), c.x0, c.y0));
}

INSTANTIATE_TEST_SUITE_P(Keys, CropTest, ::testing::ValuesIn(kCrops),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame colour is an index of the picture: the file keeps its own colour, the screen showed
// it red while cropping, outline included.
TEST(PicgrabTest, PaletteIsCopiedBeforeTheFrameTurnsRed) {
  const auto dir = testsupport::FreshFolder();
  const Bytes gif = TestData("full256.gif");
  const ReferencePicture ref = DecodeWithGiflib(gif);
  const std::uint8_t frame = FrameColour(ref.screen);
  ASSERT_LT(frame, 255);  // a colour the table loads, not one the BIOS left
  const platform::DacTable dac = DacAfterDecode(ref);
  ASSERT_NE(dac[frame], (platform::DacEntry{63, 0, 0}));
  WriteBytes(dir / "noise.gif", gif);
  WriteHandoff(dir, "noise.gis", "noise.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir,
                                     kAfterDecoding + "shot crop.png\ntype 5\n");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto view = FileIn(dir, "noise.gis");
  ASSERT_TRUE(view.has_value());
  EXPECT_TRUE(*view == ExpectedViewImage(ref.screen, dac, 0, 0));
  EXPECT_EQ((*view)[5u * frame], dac[frame].red);

  // The shot during cropping, in RGB: every pixel of the frame index red, the outline at
  // column 100 and row 100 red, the rest in the picture's colours.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, (dir / "crop.png").c_str()), 0);
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
  ASSERT_EQ(image.width, 320u);
  ASSERT_EQ(image.height, 200u);
  auto shown = [&rgb](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y * 320 + x) * 3;
    return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  auto expand = [](std::uint8_t c) { return (c << 2) | (c >> 4); };
  const std::array<int, 3> red = {255, 0, 0};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t index = ref.screen[static_cast<std::size_t>(y * 320 + x)];
      const bool outline = (x == 100 && y <= 100) || (y == 100 && x <= 100);
      const platform::DacEntry e = dac[index];
      const std::array<int, 3> expected =
          outline || index == frame
              ? red
              : std::array<int, 3>{expand(e.red), expand(e.green), expand(e.blue)};
      ASSERT_EQ(shown(x, y), expected) << "pixel (" << x << ", " << y << ")";
    }
  }
}

// A key that comes while the picture is being decoded stops the decoding after that code and is
// the crop loop's first key: the square at (0, 0) of a screen with one pixel drawn.
TEST(PicgrabTest, KeyDuringDecodingStopsItAndIsTheFirstCropKey) {
  const auto dir = testsupport::FreshFolder();
  const Bytes gif = TestData("picture.gif");
  const ReferencePicture ref = DecodeWithGiflib(gif);
  WriteBytes(dir / "p.gif", gif);
  WriteHandoff(dir, "p.gis", "p.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "type 5\n");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  platform::PixelFrame partial;
  partial.fill(ref.background);
  partial[0] = ref.raster[0];  // the code after the first clear code is one pixel
  const auto view = FileIn(dir, "p.gis");
  ASSERT_TRUE(view.has_value());
  EXPECT_TRUE(*view == ExpectedViewImage(partial, DacAfterDecode(ref), 0, 0));
}

TEST(PicgrabTest, EmptyInputNameWritesNothing) {
  const auto dir = testsupport::FreshFolder();
  WriteHandoff(dir, "out.gis", "");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "type 5\n");
  EXPECT_EQ(run.result.exit_code, 0);
  EXPECT_EQ(run.result.out, "I was run\nFName:\n");
  EXPECT_EQ(run.log, (std::vector<std::string>{"exit 0"}));
  EXPECT_FALSE(FileIn(dir, "out.gis").has_value());
}

TEST(PicgrabTest, MissingHandoffFileIsFileNotFound) {
  const auto dir = testsupport::FreshFolder();
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "type 5\n");
  EXPECT_EQ(run.result.out, "I was run\n");
  EXPECT_EQ(run.result.exit_code, 2);
  EXPECT_NE(run.result.err.find("Runtime error 2"), std::string::npos) << run.result.err;
}

// Names are taken whole from their lines, whatever case the files have on disk.
TEST(PicgrabTest, NamesFromTheHandoffFileAnyCase) {
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "FACE.GIF", TestData("one.gif"));
  testsupport::WriteText(dir / "TEMP.TMP", "face.gis\r\nFace.gif\r\nignored\r\n");
  const ProgramRun run =
      RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, kAfterDecoding + "type 5\n");
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "I was run\nFName:Face.gif\nFName Face.gif\n");
  const auto view = FileIn(dir, "face.gis");
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->size(), 11282u);
}

// A signal while picgrab waits for the frame keys ends it at its next poll with 128 + the
// signal's number, and no view image, whole or half, is left.
TEST(PicgrabTest, ASignalEndsItWithoutAViewImage) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const auto dir = testsupport::FreshFolder() / std::to_string(signal_number);
    std::filesystem::create_directories(dir);
    WriteBytes(dir / "mountain.gif", TestData("picture.gif"));
    WriteHandoff(dir, "mountain.gis", "mountain.gif");
    testsupport::WriteText(dir / "session.script", "wait 100000000\n");
    const auto log = dir / "events.log";
    const testsupport::RunResult r = testsupport::RunProgramSignalled(
        PICGRAB_PROGRAM, dir,
        {{"VEK_VIDEO", "headless"},
         {"VEK_LOG", log.string()},
         {"PICGRAB_SCRIPT", (dir / "session.script").string()}},
        "", [&] { return testsupport::ReadText(log).find("mode 13h") != std::string::npos; },
        signal_number);
    EXPECT_EQ(r.exit_code, 128 + signal_number) << r.err;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Temp.TMP", "events.log", "mountain.gif",
                                               "session.script"}));
  }
}

}  // namespace
}  // namespace import_test
