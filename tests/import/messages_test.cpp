// What the decoder tells the user, run through picgrab: the signature question and its answers,
// the GIF89a extension blocks it passes over, the files it refuses, the interlaced warning, and
// the run time's I/O errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/import/gif_reference.h"
#include "tests/import/program_run.h"

namespace import_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// two.gif (ImageMagick) has a 2-entry table: the image descriptor starts at 19, its packed byte
// is at 28 and the minimum code size at 29.
constexpr std::size_t kDescriptor = 19;
constexpr std::size_t kImagePacked = 28;
constexpr std::size_t kCodeSize = 29;

Bytes Two() {
  return TestData("two.gif");
}
Bytes As89a(Bytes b) {
  b[4] = '9';
  return b;
}
Bytes Inserted(Bytes b, std::size_t at, const Bytes& more) {
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
  return b;
}
Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes Patched(Bytes b, std::size_t at, std::uint8_t value) {
  b[at] = value;
  return b;
}
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

const Bytes kGraphicControl = {0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes kComment = {0x21, 0xFE, 0x03, 'v', 'e', 'k', 0x00};

const std::string kStart = "I was run\nFName:pic.gif\nFName pic.gif\n";
const std::string kQuestion = "Warning, the GIF89a protocol is being used.\nProceed anyway(Y/N)?";
// The key comes once decoding is surely over.
const std::string kCropAtOnce = "wait 100000\ntype 5\n";

struct Case {
  const char* name;
  std::function<Bytes()> file;
  std::string input;
  std::string out;  // all of standard output
  bool decoded;     // mode 13h was entered and the view image written
  int exit_code = 0;
  std::string error{};  // part of standard error
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

const Case kCases[] = {
    {"plain_gif87a", Two, "", kStart, true},
    {"gif89a_answer_Y", [] { return As89a(Two()); }, "Y\n", kStart + kQuestion, true},
    {"gif89a_answer_yes", [] { return As89a(Two()); }, "yes\n", kStart + kQuestion, true},
    {"gif89a_answer_N", [] { return As89a(Two()); }, "N\n", kStart + kQuestion, false},
    {"gif89a_empty_answer", [] { return As89a(Two()); }, "\n", kStart + kQuestion, false},
    {"gif89a_end_of_input", [] { return As89a(Two()); }, "", kStart + kQuestion, false},
    {"gif89a_answer_blank_Y", [] { return As89a(Two()); }, " Y\n", kStart + kQuestion, false},
    // GIF89a: extension blocks before the image are passed over once the user says Y.
    {"gif89a_graphic_control", [] { return Inserted(As89a(Two()), kDescriptor, kGraphicControl); },
     "Y\n", kStart + kQuestion, true},
    {"gif89a_graphic_control_and_comment",
     [] { return Inserted(As89a(Two()), kDescriptor, Joined(kGraphicControl, kComment)); }, "Y\n",
     kStart + kQuestion, true},
    {"gif89a_graphic_control_answer_N",
     [] { return Inserted(As89a(Two()), kDescriptor, kGraphicControl); }, "N\n", kStart + kQuestion,
     false},
    {"gif89a_cut_in_the_extension_label",
     [] { return Cut(Inserted(As89a(Two()), kDescriptor, kGraphicControl), kDescriptor + 1); },
     "Y\n", kStart + kQuestion + "Bad file.\n", false},
    {"gif89a_cut_in_a_sub_block",
     [] { return Cut(Inserted(As89a(Two()), kDescriptor, kComment), kDescriptor + 4); }, "Y\n",
     kStart + kQuestion + "Bad file.\n", false},
    {"gif89a_cut_before_the_terminator",
     [] { return Cut(Inserted(As89a(Two()), kDescriptor, kComment), kDescriptor + 6); }, "Y\n",
     kStart + kQuestion + "Bad file.\n", false},
    {"gif89a_sub_block_longer_than_the_file",
     [] {
       return Cut(Inserted(As89a(Two()), kDescriptor, {0x21, 0xFE, 0xFF, 'a'}), kDescriptor + 4);
     },
     "Y\n", kStart + kQuestion + "Bad file.\n", false},
    {"gif89a_extension_then_the_trailer",
     [] {
       return Cut(Inserted(As89a(Two()), kDescriptor, Joined(kComment, {0x3B})), kDescriptor + 8);
     },
     "Y\n", kStart + kQuestion + "Bad file.\n", false},
    {"gif89a_extension_then_the_end",
     [] { return Cut(Inserted(As89a(Two()), kDescriptor, kComment), kDescriptor + 7); }, "Y\n",
     kStart + kQuestion + "Bad file.\n", false},
    {"gif89a_extension_then_neither_image_nor_extension",
     [] { return Inserted(As89a(Two()), kDescriptor, Joined(kComment, {0x00})); }, "Y\n",
     kStart + kQuestion + "Bad file.\n", false},
    // A GIF87a file has no extensions to skip, as before.
    {"gif87a_comment", [] { return Inserted(Two(), kDescriptor, kComment); }, "",
     kStart + "Bad file.\n", false},
    {"aspect_byte", [] { return Patched(Two(), 12, 49); }, "", kStart + "Bad file.\n", false},
    // An image's own colour table is the picture's palette; it says nothing.
    {"local_colour_table",
     [] { return Inserted(Patched(Two(), kImagePacked, 0x80), kImagePacked + 1, Bytes(6, 0)); }, "",
     kStart, true},
    {"local_table_and_interlace",
     [] { return Inserted(Patched(Two(), kImagePacked, 0xC0), kImagePacked + 1, Bytes(6, 0)); }, "",
     kStart + "Image is interlaced!\n", true},
    {"interlaced", [] { return Patched(Two(), kImagePacked, 0x40); }, "",
     kStart + "Image is interlaced!\n", true},
    {"code_size_0", [] { return Patched(Two(), kCodeSize, 0); }, "", kStart + "Bad file.\n", false},
    {"code_size_12", [] { return Patched(Two(), kCodeSize, 12); }, "", kStart + "Bad file.\n",
     false},
    {"cut_in_the_header", [] { return Cut(Two(), 15); }, "", kStart, false, 100,
     "Runtime error 100"},
    {"cut_in_the_signature", [] { return Cut(Two(), 4); }, "", kStart, false, 100,
     "Runtime error 100"},
    {"gif89a_cut_after_signature", [] { return Cut(As89a(Two()), 6); }, "N\n", kStart + kQuestion,
     false},
    {"gif89a_cut_after_signature_Y", [] { return Cut(As89a(Two()), 6); }, "Y\n", kStart + kQuestion,
     false, 100, "Runtime error 100"},
};

class MessagesTest : public ::testing::TestWithParam<Case> {};

TEST_P(MessagesTest, ConsoleModeAndFile) {
  const Case& c = GetParam();
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "pic.gif", c.file());
  WriteHandoff(dir, "view.gis", "pic.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, kCropAtOnce, c.input);
  EXPECT_EQ(run.result.out, c.out);
  EXPECT_EQ(run.result.exit_code, c.exit_code) << run.result.err;
  EXPECT_NE(run.result.err.find(c.error), std::string::npos) << run.result.err;
  if (c.decoded) {
    EXPECT_EQ(run.log, (std::vector<std::string>{"mode 13h", "mode text", "exit 0"}));
    EXPECT_TRUE(FileIn(dir, "view.gis").has_value());
  } else {
    // Refused in text mode: the screen was never switched and nothing was written.
    EXPECT_EQ(run.log, (std::vector<std::string>{"exit " + std::to_string(c.exit_code)}));
    EXPECT_FALSE(FileIn(dir, "view.gis").has_value());
  }
}

INSTANTIATE_TEST_SUITE_P(Decoder, MessagesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that ends inside the image data stops the program in the graphics mode with the run
// time's read error.
TEST(MessagesTest, FileEndingInTheDataIsAReadError) {
  const auto dir = testsupport::FreshFolder();
  WriteBytes(dir / "pic.gif", Cut(Two(), 40));
  WriteHandoff(dir, "view.gis", "pic.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, kCropAtOnce);
  EXPECT_EQ(run.result.exit_code, 100);
  EXPECT_NE(run.result.err.find("Runtime error 100"), std::string::npos) << run.result.err;
  EXPECT_EQ(run.log, (std::vector<std::string>{"mode 13h", "exit 100"}));
  EXPECT_FALSE(FileIn(dir, "view.gis").has_value());
}

TEST(MessagesTest, MissingPictureIsFileNotFound) {
  const auto dir = testsupport::FreshFolder();
  WriteHandoff(dir, "view.gis", "nothere.gif");
  const ProgramRun run = RunHeadless(PICGRAB_PROGRAM, "PICGRAB_SCRIPT", dir, kCropAtOnce);
  EXPECT_EQ(run.result.out, "I was run\nFName:nothere.gif\nFName nothere.gif\n");
  EXPECT_EQ(run.result.exit_code, 2);
  EXPECT_NE(run.result.err.find("Runtime error 2"), std::string::npos) << run.result.err;
  EXPECT_FALSE(FileIn(dir, "view.gis").has_value());
}

}  // namespace
}  // namespace import_test
