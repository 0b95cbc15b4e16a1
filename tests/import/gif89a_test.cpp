// GIF89a pictures as today's tools write them: extension blocks of every kind before the first
// image, and animations, whose first frame is the picture. Files written by ImageMagick (committed)
// and by giflib (here), each checked against giflib's reading of its first image.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/core_decode.h"
#include "tests/import/expected_view.h"
#include "tests/import/gif_reference.h"
#include "tests/import/program_run.h"

namespace import_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An extension block as giflib writes it: the function code and the data sub-blocks.
struct Extension {
  int code;
  // Each inner vector goes out as one sub-block with a one-byte length in front, so it can hold at
  // most 255 bytes.
  std::vector<Bytes> blocks;
};

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// Packed byte 0x05 sets the transparency flag and disposal method 1. The delay follows low byte
// first, 10 hundredths of a second, then the transparent index, 3.
const Extension kGraphicControl = {GRAPHICS_EXT_FUNC_CODE, {{0x05, 0x0A, 0x00, 0x03}}};
const Extension kComment = {COMMENT_EXT_FUNC_CODE, {Text("traced in vek")}};
// A 300-byte comment has to be split, since a sub-block's length is a single byte. A reader that
// skipped just the first sub-block would take the second one's length, 45, for the start of a new
// block.
const Extension kLongComment = {COMMENT_EXT_FUNC_CODE, {Bytes(255, 'a'), Bytes(45, 'b')}};
// Text grid position and size, cell size, colours, then the text.
const Extension kPlainText = {PLAINTEXT_EXT_FUNC_CODE,
                              {{0, 0, 0, 0, 40, 0, 16, 0, 8, 16, 1, 0}, Text("vek")}};
// The second sub-block is its id, 1, and a 16-bit repeat count, where 0 means loop forever.
const Extension kLoop = {APPLICATION_EXT_FUNC_CODE, {Text("NETSCAPE2.0"), {0x01, 0x00, 0x00}}};
// 0x42 is no label that GIF89a defines, so a reader can pass it only by following the sub-block
// lengths.
const Extension kUnknown = {0x42, {{1, 2, 3}}};

// The write callback reaches this through UserData, so it must outlive the GIF handle: giflib
// still writes while closing the file.
struct MemorySink {
  Bytes bytes;
};

int WriteMemory(GifFileType* gif, const GifByteType* data, int length) {
  auto* sink = static_cast<MemorySink*>(gif->UserData);
  sink->bytes.insert(sink->bytes.end(), data, data + length);
  // giflib takes any other count for a failed write.
  return length;
}

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// A 40×30 picture in 16 colours, GIF89a, with the extensions before its first image; each later
// frame has a graphic-control block, a colour table of its own and other pixels.
Bytes WriteWithGiflib(const std::vector<Extension>& before, int frames) {
  MemorySink sink;
  int error = 0;
  GifFileType* gif = EGifOpen(&sink, WriteMemory, &error);
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  if (gif == nullptr) return {};
  // This has to come before the screen descriptor, because the signature is written along with it.
  // Even the case without extensions must carry "GIF89a", which ExpectCoreMatchesGiflib checks.
  EGifSetGifVersion(gif, true);
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    // Red rises by 16 per entry, so neighbouring entries still differ after the division by 4 for
    // the DAC: entry 1 is (16, 243, 45) and becomes (4, 60, 11).
    colours[i] = {static_cast<GifByteType>(i * 16), static_cast<GifByteType>(255 - i * 12),
                  static_cast<GifByteType>(i * 5 + 40)};
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  // Background index 3 is not zero, so a decoder that ignored the field would fill the screen
  // around the picture wrongly.
  EXPECT_EQ(EGifPutScreenDesc(gif, kWidth, kHeight, 4, 3, map), GIF_OK);
  auto put_extension = [gif](const Extension& e) {
    EXPECT_EQ(EGifPutExtensionLeader(gif, e.code), GIF_OK);
    for (const Bytes& b : e.blocks) {
      EXPECT_EQ(EGifPutExtensionBlock(gif, static_cast<int>(b.size()), b.data()), GIF_OK);
    }
    EXPECT_EQ(EGifPutExtensionTrailer(gif), GIF_OK);
  };
  for (const Extension& e : before) put_extension(e);
  for (int f = 0; f < frames; ++f) {
    if (f > 0) put_extension(kGraphicControl);
    // Later frames repeat the global table's 16 colours as a local table, so it is the pixels that
    // tell the frames apart.
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, f > 0 ? map : nullptr), GIF_OK);
    std::vector<GifPixelType> line(kWidth);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The shift of 5 per frame changes every pixel for up to 16 frames. At x = 7, y = 4 the
        // first frame has (9 + 7) % 16 = 0 and the second has 5.
        line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>((x * y / 3 + x + f * 5) % 16);
      }
      EXPECT_EQ(EGifPutLine(gif, line.data(), kWidth), GIF_OK);
    }
  }
  // Closing writes the trailer through WriteMemory and frees the handle. The map is freed
  // separately because giflib keeps copies of its own.
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK) << GifErrorString(error);
  GifFreeMapObject(map);
  return sink.bytes;
}

struct Written {
  const char* name;
  std::vector<Extension> before;
  int frames = 1;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Written.
void PrintTo(const Written& w, std::ostream* os) {
  *os << w.name;
}

// The names become test name suffixes, so they must be unique and use only letters, digits and
// underscores.
const Written kWritten[] = {
    {"no_extension", {}},
    {"graphic_control", {kGraphicControl}},
    {"comment", {kComment}},
    {"comment_of_two_sub_blocks", {kLongComment}},
    {"plain_text", {kPlainText}},
    {"netscape_loop", {kLoop}},
    {"unknown_label", {kUnknown}},
    {"every_kind", {kComment, kLoop, kGraphicControl, kPlainText, kUnknown}},
    {"animation", {kLoop, kGraphicControl}, 3},
};

// An ASSERT that fails here leaves only this function, not the test that called it. The checks go
// from header to pixels to palette, and palette entries past the reference's colour count are not
// compared.
void ExpectCoreMatchesGiflib(const Bytes& bytes) {
  const ReferencePicture ref = DecodeWithGiflib(bytes);
  ASSERT_TRUE(ref.ok) << ref.error;
  EXPECT_EQ(ref.signature, "GIF89a");
  const CoreDecode core = DecodeCore(bytes);
  ASSERT_EQ(core.status, import::GifHeaderStatus::kOk);
  // A matching frame is not enough: the code stream must also have been read through to its end
  // code.
  EXPECT_EQ(core.result, import::CodeResult::kEndCode);
  EXPECT_EQ(core.header.background, ref.background);
  EXPECT_TRUE(core.frame == ref.screen);
  for (int i = 0; i < ref.colour_count; ++i) {
    EXPECT_EQ(core.header.palette[static_cast<std::size_t>(i)],
              ref.dac_table[static_cast<std::size_t>(i)])
        << "entry " << i;
  }
}

class GiflibWrittenTest : public ::testing::TestWithParam<Written> {};

TEST_P(GiflibWrittenTest, FirstImageIsDecodedAsGiflibReadsIt) {
  const Written& w = GetParam();
  const Bytes bytes = WriteWithGiflib(w.before, w.frames);
  const ReferencePicture ref = DecodeWithGiflib(bytes);
  ASSERT_TRUE(ref.ok) << ref.error;
  // This checks the generated file itself: a case whose extensions never reached the bytes would
  // otherwise pass without testing anything.
  EXPECT_EQ(ref.extension_found, !w.before.empty());
  EXPECT_EQ(ref.later_images, w.frames > 1);
  ExpectCoreMatchesGiflib(bytes);
}

INSTANTIATE_TEST_SUITE_P(Extensions, GiflibWrittenTest, ::testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

class ImageMagickWrittenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ImageMagickWrittenTest, FirstImageIsDecodedAsGiflibReadsIt) {
  const ReferencePicture ref = DecodeWithGiflib(TestData(GetParam()));
  EXPECT_TRUE(ref.extension_found);
  ExpectCoreMatchesGiflib(TestData(GetParam()));
}

// picgrab after the GIF89a question and "Y": the square of the first frame, in its palette.
TEST_P(ImageMagickWrittenTest, PicgrabWritesTheSquareAfterTheQuestion) {
  const Bytes gif = TestData(GetParam());
  const ReferencePicture ref = DecodeWithGiflib(gif);
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "frame.gif", gif);
  WriteHandoff(dir, "frame.gis", "frame.gif");
  // Keys 6 and 2 together move the square from (0, 0) to (1, 1), the origin expected below, and 5
  // takes it. The last argument answers the question, here in lower case; the animation test
  // answers with a capital.
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir,
                                     "wait 100000\ntype 6\ntype 2\ntype 5\n", "y\n");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.result.out,
            "I was run\nFName:frame.gif\nFName frame.gif\n"
            "Warning, the GIF89a protocol is being used.\nProceed anyway(Y/N)?");
  // Graphics mode is entered once and text mode is restored before the exit.
  EXPECT_EQ(run.log, (std::vector<std::string>{"mode 13h", "mode text", "exit 0"}));
  const auto view = FileIn(dir, "frame.gis");
  ASSERT_TRUE(view.has_value());
  // The comparison covers the whole file: 256 × 5 palette bytes, 100 × 100 pixels and the closing
  // 13, 10, which makes 11282 bytes.
  EXPECT_TRUE(*view == ExpectedViewImage(ref.screen, DacAfterDecode(ref), 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Files, ImageMagickWrittenTest,
                         ::testing::Values("gif89a_comment.gif", "gif89a_animated.gif"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may not contain a dot, so "gif89a_comment.gif" becomes
                           // "gif89a_comment".
                           return name.substr(0, name.find('.'));
                         });

// An animation written by giflib through picgrab: the first frame, though every later frame
// brings its own table.
TEST(GiflibWrittenTest, PicgrabShowsTheFirstFrameOfAnAnimation) {
  const Bytes gif = WriteWithGiflib({kLoop, kGraphicControl, kComment}, 4);
  const ReferencePicture ref = DecodeWithGiflib(gif);
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "spin.gif", gif);
  WriteHandoff(dir, "spin.gis", "spin.gif");
  const ProgramRun run =
      RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, "wait 100000\ntype 5\n", "Y\n");
  ASSERT_EQ(run.result.exit_code, 0) << run.result.err;
  const auto view = FileIn(dir, "spin.gis");
  ASSERT_TRUE(view.has_value());
  // No move key was typed, so the square stays at (0, 0). It holds the whole 40×30 picture and the
  // background to its right and below it.
  EXPECT_TRUE(*view == ExpectedViewImage(ref.screen, DacAfterDecode(ref), 0, 0));
}

}  // namespace
}  // namespace import_test
