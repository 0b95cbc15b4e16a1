// vek-thumbnailer: its PNG, as ImageMagick reads it, is the renderer's large view of the model
// under the DAC the render left, the ground transparent; at a smaller size it is that picture as
// ImageMagick scales it down; a file that is not a model to show gets a line and no picture.
#include "thumbnail/thumbnail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/colour_roles.h"
#include "model/model_file.h"
#include "platform/platform.h"
#include "render/render_model.h"
#include "render/trig_tables.h"
#include "screen/palette_copy.h"
#include "screen/screen.h"
#include "tests/support/headless_machine.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadBytes;
using testsupport::RunResult;
using testsupport::WriteText;

// Runs the thumbnailer as a separate program and judges it by its PNG, exit code and messages. The
// first test compares the PNG, decoded by Magick, byte for byte with RendererFrame, which draws
// the same model inside the test. The second compares smaller pictures with ImageMagick's
// reduction of the program's own full-size one, so it rests on the first for the frame itself. The
// last feeds it files and arguments it must refuse.
constexpr int kSide = thumbnail::kFrameSide;

// What ImageMagick reads of a picture, after the operations, as 8-bit RGBA.
struct Rgba {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
};
// Runs the converter twice, because raw RGBA carries no dimensions: once for the width and height,
// once for the bytes. If a command cannot be started, its part of the result stays zero or empty,
// and the size checks in the tests then fail.
Rgba Magick(const fs::path& file, const std::string& operations = "") {
  Rgba out;
  const std::string size_command = std::string(MAGICK_CONVERT) + " '" + file.string() + "' " +
                                   operations + " -format '%w %h' info:";
  if (FILE* p = popen(size_command.c_str(), "r")) {
    if (std::fscanf(p, "%d %d", &out.width, &out.height) != 2) out.width = out.height = 0;
    pclose(p);
  }
  const std::string command =
      std::string(MAGICK_CONVERT) + " '" + file.string() + "' " + operations + " -depth 8 rgba:-";
  if (FILE* p = popen(command.c_str(), "r")) {
    std::uint8_t buffer[4096];
    std::size_t n;
    // A pipe may end in the middle of a buffer, so only the n bytes just read are appended; zero
    // ends the loop.
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) {
      out.bytes.insert(out.bytes.end(), buffer, buffer + n);
    }
    pclose(p);
  }
  return out;
}

RunResult Thumbnail(const fs::path& dir, const std::vector<std::string>& args) {
  return testsupport::RunProgram(THUMBNAILER_PROGRAM, dir, {}, "", args);
}

// The model's large view as the renderer draws it, in 8-bit RGBA: each pixel its DAC colour, the
// ground (ColourBlack, which no triangle of a model under 255 triangles shares) transparent.
std::vector<std::uint8_t> RendererFrame(const std::vector<std::uint8_t>& file) {
  // Declared first, so it is destroyed last, after everything below that draws or reads the DAC.
  testsupport::HeadlessMachine machine;
  auto m = std::make_unique<model::Model>();
  model::LoadModel(file, *m);
  // The view comes from thumbnail::SceneOf, so this frame is no independent check of how the model
  // is placed; the margin checks in the first test judge that from the picture alone.
  auto scene = std::make_unique<thumbnail::Scene>(thumbnail::SceneOf(*m));
  screen::SetGraphicsMode();
  screen::Palette default_palette;
  for (int i = 0; i < 256; ++i) {
    // Read after the graphics mode is set and before the ground's entry is changed below, so the
    // copy holds the colours the mode began with.
    default_palette[static_cast<std::size_t>(i)] = platform::DacRead(static_cast<std::uint8_t>(i));
  }
  const model::ColourRoles roles;
  screen::SetPaletteEntry(roles.ColourBlack, 0, 0, 0);
  render::TrigTables trig;
  render::FillTrigTables(trig);
  const screen::GlyphTable glyphs;
  auto back = std::make_unique<platform::PixelFrame>();
  auto visible = std::make_unique<platform::PixelFrame>();
  auto pick = std::make_unique<render::PickTables>();
  // This must come before the loop below, which looks up each pixel's colour in the DAC as it
  // stands after the render.
  screen::WriteChanges(render::RenderModel(scene->model, scene->view, true, trig, default_palette,
                                           roles, glyphs, *back, *visible, *pick));
  std::vector<std::uint8_t> out;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Rows of the frame are 320 pixels apart, and only the first kSide pixels of each are taken:
      // x 5 in row 2 is at 645.
      const std::uint8_t index = (*visible)[static_cast<std::size_t>(y) * 320 + x];
      const platform::DacEntry e = platform::DacRead(index);
      // The VGA DAC keeps 6 bits: c becomes (c << 2) | (c >> 4) in eight.
      for (const std::uint8_t c : {e.red, e.green, e.blue}) {
        // Repeating the top bits at the bottom lets the range reach both ends: 0 stays 0, 32
        // becomes 130 and 63 becomes 255.
        out.push_back(static_cast<std::uint8_t>((c << 2) | (c >> 4)));
      }
      // The index decides, not the colour, so a pixel that is black through another entry stays
      // opaque.
      out.push_back(index == roles.ColourBlack ? 0 : 255);
    }
  }
  return out;
}

// A box of 8 points and 12 triangles in four colours, off in a corner of the volume.
std::string SmallBox() {
  // The bytes are a point count, three bytes a point, a triangle count and four bytes a triangle:
  // 1 + 24 + 1 + 48 = 74 in all.
  std::string b;
  b += char(8);
  // The three bits of i choose the low or high x, y and z: point 5 is (30, 5, 20).
  for (int i = 0; i < 8; ++i)
    b += {char(i & 1 ? 30 : 10), char(i & 2 ? 25 : 5), char(i & 4 ? 20 : 0)};
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  b += char(12);
  for (int f = 0; f < 6; ++f) {
    const int* q = faces[f];
    // The colours are 32, 40, 48 and 56, and the last two faces take 32 and 40 again.
    const char colour = char(32 + 8 * (f % 4));
    // Each face is cut along the line from its first to its third corner. The file counts points
    // from 1, hence the + 1: the first face gives triangles 1, 2, 4 and 1, 4, 3.
    b += {char(q[0] + 1), char(q[1] + 1), char(q[2] + 1), colour};
    b += {char(q[0] + 1), char(q[2] + 1), char(q[3] + 1), colour};
  }
  return b;
}

TEST(Thumbnailer, ItsPictureIsTheRenderersFrame) {
  const fs::path dir = FreshFolder();
  fs::copy_file(SAMPLE_MODEL, dir / "vek.gis");
  WriteText(dir / "box.gis", SmallBox());
  for (const std::string name : {"vek.gis", "box.gis"}) {
    SCOPED_TRACE(name);
    const RunResult r = Thumbnail(dir, {"-s", "256", name, name + ".png"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // A run that succeeds says nothing on either stream.
    EXPECT_EQ(r.out + r.err, "");
    const Rgba seen = Magick(dir / (name + ".png"));
    ASSERT_EQ(seen.width, kSide);  // at most the size asked for: the frame is not blown up
    ASSERT_EQ(seen.height, kSide);
    const std::vector<std::uint8_t> expected = RendererFrame(ReadBytes(dir / name));
    ASSERT_EQ(seen.bytes.size(), expected.size());
    EXPECT_TRUE(seen.bytes == expected);

    // The model fills the picture, in its middle.
    int left = kSide, right = -1, top = kSide, bottom = -1;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Only alpha tells the model from the ground, so the bounds take in every pixel that is
        // not fully clear.
        if (seen.bytes[(static_cast<std::size_t>(y) * kSide + x) * 4 + 3] == 0) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    // With no such pixel, right is still -1.
    ASSERT_GE(right, 0) << "nothing drawn";
    // Only the longer side has to fill the picture, as a flat or narrow model leaves room along
    // the other.
    EXPECT_GE(std::max(right - left, bottom - top), kSide * 3 / 4);
    // Opposite margins may differ by 8 pixels: 20 on the left and 26 on the right pass.
    EXPECT_LE(std::abs(left - (kSide - 1 - right)), 8) << left << " " << right;
    EXPECT_LE(std::abs(top - (kSide - 1 - bottom)), 8) << top << " " << bottom;
  }
}

TEST(Thumbnailer, ASmallerSizeIsTheFrameScaledDown) {
  const fs::path dir = FreshFolder();
  fs::copy_file(SAMPLE_MODEL, dir / "vek.gis");
  // The frame is not enlarged to 400, so this is the full-size picture from which the references
  // are made.
  ASSERT_EQ(Thumbnail(dir, {"-s", "400", "vek.gis", "full.png"}).exit_code, 0);
  for (const int size : {128, 64}) {
    SCOPED_TRACE(size);
    const std::string out = "small" + std::to_string(size) + ".png";
    const RunResult r = Thumbnail(dir, {"-s", std::to_string(size), "vek.gis", out});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Rgba seen = Magick(dir / out);
    const std::string box = std::to_string(size) + "x" + std::to_string(size);
    const Rgba reference = Magick(dir / "full.png", "-filter box -resize " + box);
    ASSERT_EQ(seen.width, size);
    ASSERT_EQ(seen.height, size);
    ASSERT_EQ(seen.bytes.size(), reference.bytes.size());
    // Alpha everywhere; colour where both are mostly opaque (a clear pixel has no colour).
    double alpha_error = 0, colour_error = 0;
    int opaque = 0;
    for (std::size_t i = 0; i < seen.bytes.size(); i += 4) {
      // The bytes are widened to int before the subtraction, so a negative difference is kept for
      // abs.
      alpha_error += std::abs(seen.bytes[i + 3] - reference.bytes[i + 3]);
      if (seen.bytes[i + 3] < 192 || reference.bytes[i + 3] < 192) continue;
      ++opaque;
      for (int c = 0; c < 3; ++c)
        colour_error += std::abs(seen.bytes[i + c] - reference.bytes[i + c]);
    }
    const double pixels = static_cast<double>(size) * size;
    EXPECT_LT(alpha_error / pixels, 4.0);
    // This also keeps the division below from being by zero: size 64 needs more than 256 opaque
    // pixels, size 128 more than 1024.
    ASSERT_GT(opaque, size * size / 16);
    // The sum covers three channels of each opaque pixel, so the mean is per channel, on the scale
    // of 0 to 255.
    EXPECT_LT(colour_error / (3.0 * opaque), 4.0);
  }
}

TEST(Thumbnailer, AFileThatIsNotAModelToShowGetsALineAndNoPicture) {
  const fs::path dir = FreshFolder();
  std::string view_image;
  // The values run from 0 to 63, so some of these bytes are themselves 10 or 13, the same as the
  // line ends.
  for (int i = 0; i < 256; ++i) view_image += {char(i / 4), char(i / 4), char(i / 4), 13, 10};
  view_image += std::string(10000, 7) + "\r\n";
  WriteText(dir / "front.gis", view_image);
  // Thirty bytes hold the 8 points, the count of 12 and just one triangle.
  WriteText(dir / "cut.gis", SmallBox().substr(0, 30));
  // One point and no triangles; the explicit length keeps the zero byte at the end, where a plain
  // C string would stop.
  WriteText(dir / "points.gis", std::string("\x01\x05\x05\x05\x00", 5));
  WriteText(dir / "empty.gis", "");
  // A good model, so that in the cases using it only the arguments can be the reason for refusal.
  WriteText(dir / "box.gis", SmallBox());
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"-s", "128", "front.gis", "out.png"}, "front.gis is a view image, not a model"},
      {{"-s", "128", "cut.gis", "out.png"},
       "cut.gis is not a whole model file: it ends before its counts say"},
      {{"-s", "128", "empty.gis", "out.png"},
       "empty.gis is not a whole model file: it ends before its counts say"},
      {{"-s", "128", "points.gis", "out.png"}, "points.gis is a model without triangles to show"},
      {{"-s", "128", "gone.gis", "out.png"}, "cannot read gone.gis: file not found"},
      {{"-s", "0", "box.gis", "out.png"},
       "the size must be a whole number of pixels from 1 to 4096, not 0"},
      {{"-s", "12x", "box.gis", "out.png"},
       "the size must be a whole number of pixels from 1 to 4096, not 12x"},
      {{"box.gis", "out.png"}, "usage: vek-thumbnailer -s SIZE INPUT OUTPUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const RunResult r = Thumbnail(dir, c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "vek-thumbnailer: " + c.line + "\n");
    EXPECT_EQ(r.out, "");
    // The cases share one output name and folder, so a picture left by one case also fails those
    // after it.
    EXPECT_FALSE(fs::exists(dir / "out.png"));
  }
}

}  // namespace
