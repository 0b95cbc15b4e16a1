// The real modeller, headless and scripted, from its start to its first screen: the dialogue
// word for word, the files it writes, the pictures it has picgrab make, the first screen pixel
// by pixel, and the ways start-up fails.
#include "tests/support/vek_session.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "tests/app/first_screen.h"
#include "tests/support/model_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::Left;
using testsupport::Move;
using testsupport::PageTool;
using testsupport::ReadBytes;
using testsupport::ReadText;
using testsupport::Right;
using testsupport::RunResult;
using testsupport::Shot;
using testsupport::Wait;
using testsupport::WriteText;
using Bytes = std::vector<std::uint8_t>;

const std::string kBanner =
    "\nVEKv2  3-D object modeller for the 320x200 screen, by the vek developers\n"
    "       http://vek.example.org/\n\n";
const std::string kFirstPrompt = "Enter the base file name, i.e. without the '.VEK' extension: ";
const std::string kNewNamePrompt = "Please enter a new base file name less than 7 characters long:";

std::string PicturePrompt(const std::string& view) {
  return "If there is a graphic for the " + view +
         " view of the object, enter its filename\nwithout the .GIF ending, or else press enter: ";
}

std::string AllPicturePrompts() {
  return PicturePrompt("front") + PicturePrompt("left") + PicturePrompt("right") +
         PicturePrompt("above");
}

const std::string kFirstShot = Move(60, 60) + Wait(30) + Shot("first.png");

// Runs vek in dir with the given answers; the script puts the pointer on the background at
// (60, 60), takes a shot of the first screen and then runs out, so the run ends with "script
// ended" (exit 3) once the first screen is up.
RunResult RunVek(const fs::path& dir, const std::string& input,
                 const std::string& program = VEK_PROGRAM) {
  return testsupport::RunVekIn(
      dir, {.script = kFirstShot, .input = input, .picgrab = true, .program = program});
}

vektest::Frame ShotPixels(const fs::path& png_path, testsupport::Png& png) {
  vektest::Frame f{};
  EXPECT_TRUE(testsupport::ReadPng(png_path, png));
  EXPECT_EQ(png.pixels.size(), f.size());
  std::copy_n(png.pixels.begin(), std::min(png.pixels.size(), f.size()), f.begin());
  return f;
}

void ExpectSameFrame(const vektest::Frame& got, const vektest::Frame& want) {
  int wrong = 0;
  for (int i = 0; i < 64000 && wrong < 10; ++i) {
    if (got[static_cast<std::size_t>(i)] != want[static_cast<std::size_t>(i)]) {
      ADD_FAILURE() << "pixel (" << i % 320 << "," << i / 320 << ") is "
                    << int(got[static_cast<std::size_t>(i)]) << ", want "
                    << int(want[static_cast<std::size_t>(i)]);
      ++wrong;
    }
  }
}

void ExpectRoleColours(const testsupport::Png& png, const vektest::Roles& r) {
  ASSERT_EQ(png.palette.size(), 256u);
  auto rgb = [&](int i) {
    const png_color& c = png.palette[static_cast<std::size_t>(i)];
    return std::array<int, 3>{c.red, c.green, c.blue};
  };
  EXPECT_EQ(rgb(r.black), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(rgb(r.white), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(rgb(r.blue), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(rgb(r.red), (std::array<int, 3>{255, 0, 0}));
}

// A data file beside the programs, whatever the case of its name.
fs::path BinFile(const std::string& name) {
  for (const auto& e : fs::directory_iterator(fs::path(VEK_PROGRAM).parent_path())) {
    if (strcasecmp(e.path().filename().c_str(), name.c_str()) == 0) return e.path();
  }
  ADD_FAILURE() << name << " is not beside the programs";
  return {};
}

TEST(VekStartup, ExistingModelTranscriptAndFirstScreen) {
  const fs::path dir = FreshFolder();
  // Three points and one triangle (corners 1, 2, 3, colour 40).
  const Bytes model = testsupport::kBoxModel;
  testsupport::WriteModel(dir / "box.gis", model);
  const RunResult r = RunVek(dir, "box\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(r.out, kBanner + kFirstPrompt + "3\n1\nbox.img\n");
  EXPECT_EQ(ReadText(dir / "events.log"), "mode 13h\nexit 3\n");

  testsupport::Png png;
  const vektest::Frame got = ShotPixels(dir / "first.png", png);
  vektest::Frame want{};
  vektest::DrawFirstScreen(want, {{0, 0, 0}, {99, 99, 99}, {10, 20, 30}},
                           ReadBytes(BinFile("IconFile.DAT")), {});
  want[60 * 320 + 60] = 254;  // the one-pixel cursor, in DrawColour = ColourWhite
  ExpectSameFrame(got, want);
  ExpectRoleColours(png, {});
  // Nothing was written.
  EXPECT_EQ(ReadBytes(dir / "box.gis"), model);
}

TEST(VekStartup, NewModelWithoutPictures) {
  const fs::path dir = FreshFolder();
  const RunResult r = RunVek(dir, "\nnew1\n\n\n\n\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(r.out, kBanner + kFirstPrompt + kNewNamePrompt + AllPicturePrompts() +
                       "Begining data creation\nnew1\nData creation complete\n0\n0\nnew1.img\n");
  EXPECT_EQ(ReadBytes(dir / "new1.gis"), (Bytes{0, 0, 13, 10}));
  EXPECT_EQ(ReadText(dir / "new1.img"), "\r\n\r\n\r\n\r\n");
  EXPECT_FALSE(fs::exists(dir / "Temp.TMP"));
}

TEST(VekStartup, LongNamesKeepSevenCharacters) {
  const fs::path dir = FreshFolder();
  const RunResult r = RunVek(dir, "\nabcdefghij\n\n\n\n\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_TRUE(fs::exists(dir / "abcdefg.gis"));
  EXPECT_TRUE(fs::exists(dir / "abcdefg.img"));
}

TEST(VekStartup, DemoNames) {
  struct Case {
    std::string input;
    int exit_code;
    bool demo;
  };
  const Case cases[] = {
      {"DEMO\n", 3, true},
      {"demo\n", 3, true},
      {"Demo\n", 2, false},           // an ordinary name, and no such model here
      {"\nDEMO\n\n\n\n\n", 3, true},  // a new model named DEMO, then the sample
  };
  for (const Case& c : cases) {
    const fs::path dir = FreshFolder();
    const RunResult r = RunVek(dir, c.input);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.input << r.err;
    EXPECT_EQ(r.out.find("vek.img\n") != std::string::npos, c.demo) << c.input << r.out;
    if (!c.demo) {
      EXPECT_EQ(r.err, "Runtime error 2: file not found: Demo.gis\n");
    }
  }
  const fs::path dir = FreshFolder();
  RunVek(dir, "\nDEMO\n\n\n\n\n");
  EXPECT_EQ(ReadBytes(dir / "DEMO.gis"), (Bytes{0, 0, 13, 10}));
  EXPECT_EQ(ReadText(dir / "DEMO.img"), "\r\n\r\n\r\n\r\n");
}

TEST(VekStartup, ExistingModelIsNotReplacedWithoutAYes) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "Old.GIS", "keep");
  const RunResult no = RunVek(dir, "\nold\nN\nnew2\n\n\n\n\n");
  EXPECT_EQ(no.exit_code, 3) << no.err;
  EXPECT_EQ(no.out, kBanner + kFirstPrompt + kNewNamePrompt +
                        "The model old.gis exists already. Replace it (Y/N)?" + kNewNamePrompt +
                        AllPicturePrompts() +
                        "Begining data creation\nnew2\nData creation complete\n0\n0\nnew2.img\n");
  EXPECT_EQ(ReadText(dir / "Old.GIS"), "keep");

  const RunResult yes = RunVek(dir, "\nold\ny\n\n\n\n\n");
  EXPECT_EQ(yes.exit_code, 3) << yes.err;
  EXPECT_EQ(ReadBytes(dir / "Old.GIS"), (Bytes{0, 0, 13, 10}));  // replaced, not doubled
  EXPECT_FALSE(fs::exists(dir / "old.gis") && fs::exists(dir / "Old.GIS") &&
               !fs::equivalent(dir / "old.gis", dir / "Old.GIS"));
}

TEST(VekStartup, PictureNamedLikeTheModelIsRefused) {
  const fs::path dir = FreshFolder();
  const RunResult r = RunVek(dir, "\nm1\nM1\n\n\n\n\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(r.out, kBanner + kFirstPrompt + kNewNamePrompt + PicturePrompt("front") +
                       "That is the model's own name: the model file would overwrite the "
                       "picture. Please give the picture another name.\n" +
                       AllPicturePrompts() +
                       "Begining data creation\nm1\nData creation complete\n0\n0\nm1.img\n");
  EXPECT_FALSE(fs::exists(dir / "Temp.TMP"));
}

TEST(VekStartup, EndOfInputAtAPromptStopsWithoutWriting) {
  for (const std::string input : {"", "\n", "\nx1\n", "\nx1\n\n\n"}) {
    const fs::path dir = FreshFolder();
    const RunResult r = RunVek(dir, input);
    EXPECT_EQ(r.exit_code, 1) << input;
    EXPECT_TRUE(r.out.ends_with("\nEnd of input: vek stops.\n")) << r.out;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2) << input;  // script and log
  }
}

// The four least-used indices of a view image's pixels, blue, red, white, black in turn; among
// equal counts the highest index wins.
vektest::Roles RolesOf(const Bytes& view_image) {
  std::array<int, 256> count{};
  for (std::size_t i = 1280; i < 11280; ++i) ++count[view_image[i]];
  int picked[4];
  for (int k = 0; k < 4; ++k) {
    int best = -1;
    for (int i = 0; i < 256; ++i) {
      if (std::find(picked, picked + k, i) != picked + k) continue;
      if (best < 0 || count[static_cast<std::size_t>(i)] <= count[static_cast<std::size_t>(best)])
        best = i;
    }
    picked[k] = best;
  }
  vektest::Roles r;
  r.blue = picked[0];
  r.red = picked[1];
  r.white = picked[2];
  r.black = picked[3];
  return r;
}

// Two pictures cut from one GIF share its palette: they show with their own indices, the last
// one decides the colour roles, and the palette is the picture's.
TEST(VekStartup, NewModelWithFrontAndLeftPicturesFromPicgrab) {
  const fs::path dir = FreshFolder();
  const fs::path data = fs::path(IMPORT_TEST_DATA);
  // A picture name longer than eight characters is kept whole all the way.
  fs::copy_file(data / "picture.gif", dir / "frontpicture1.gif");
  fs::copy_file(data / "picture.gif", dir / "lp.gif");
  WriteText(dir / "picgrab.txt", testsupport::kPicgrabSquare);
  const RunResult r = RunVek(dir, "\ncar\nfrontpicture1\nlp\n\n\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_NE(r.out.find("I was run\nFName:frontpicture1.gif\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("I was run\nFName:lp.gif\n"), std::string::npos) << r.out;
  EXPECT_TRUE(
      r.out.ends_with("Begining data creation\ncar\nData creation complete\n0\n0\ncar.img\n"))
      << r.out;
  EXPECT_EQ(ReadText(dir / "car.img"), "\r\nfrontpicture1\r\nlp\r\n\r\n");
  // The names went to each picgrab run alone: no hand-over file in the folder.
  EXPECT_FALSE(fs::exists(dir / "Temp.TMP"));
  const std::string log = ReadText(dir / "events.log");
  EXPECT_NE(log.find("run /C picgrab.exe\n"), std::string::npos) << log;
  EXPECT_NE(log.find("run /C Picgrab.exe\n"), std::string::npos) << log;

  const Bytes front = ReadBytes(dir / "frontpicture1.gis");
  const Bytes left = ReadBytes(dir / "lp.gis");
  ASSERT_EQ(front.size(), 11282u);
  ASSERT_EQ(left.size(), 11282u);
  testsupport::Png png;
  const vektest::Frame got = ShotPixels(dir / "first.png", png);
  vektest::Frame want{};
  vektest::DrawPicture(want, front, 110, 100);
  vektest::DrawPicture(want, left, 210, 100);
  const vektest::Roles roles = RolesOf(left);  // the left picture is loaded last
  vektest::DrawFirstScreen(want, {}, ReadBytes(BinFile("IconFile.DAT")), roles);
  want[60 * 320 + 60] = static_cast<std::uint8_t>(roles.white);
  ExpectSameFrame(got, want);
  ExpectRoleColours(png, roles);
  // The rest of the palette is the left picture's own.
  for (int i : {0, 1, 2, 3}) {
    if (i == roles.black || i == roles.white || i == roles.blue || i == roles.red) continue;
    const png_color& c = png.palette[static_cast<std::size_t>(i)];
    const auto expand = [](int v) { return (v << 2) | (v >> 4); };
    EXPECT_EQ(c.red, expand(left[static_cast<std::size_t>(5 * i)])) << i;
    EXPECT_EQ(c.green, expand(left[static_cast<std::size_t>(5 * i + 1)])) << i;
    EXPECT_EQ(c.blue, expand(left[static_cast<std::size_t>(5 * i + 2)])) << i;
  }
}

// Pictures from different sources (a photograph and a logo) show together, each pane in its
// own colours through one palette built for both; the roles are the unused top of it, and a
// new point is white over both pictures.
TEST(VekStartup, PicturesOfDifferentPalettesShowInTheirOwnColours) {
  const fs::path dir = FreshFolder();
  const fs::path data = fs::path(IMPORT_TEST_DATA);
  fs::copy_file(data / "colour.jpg", dir / "photo.jpg");
  fs::copy_file(data / "sixteen.gif", dir / "logo.gif");
  WriteText(dir / "picgrab.txt", testsupport::kPicgrabSquare);
  // The first screen, then a point: a left press in the front pane, a right one in the left
  // pane, and the pointer back on the background.
  const RunResult r =
      testsupport::RunVekIn(dir, {.script = kFirstShot + PageTool(1, 1) + Left(150, 120) +
                                            Right(270, 150, {.after = 1500}) + Move(60, 60) +
                                            Wait(30) + Shot("points.png"),
                                  .input = "\ncar\nphoto\nlogo\n\n\n",
                                  .picgrab = true});
  EXPECT_EQ(r.exit_code, 3) << r.err;
  const Bytes front = ReadBytes(dir / "photo.gis");
  const Bytes left = ReadBytes(dir / "logo.gis");
  ASSERT_EQ(front.size(), 11282u);
  ASSERT_EQ(left.size(), 11282u);

  testsupport::Png first, points;
  const vektest::Frame got = ShotPixels(dir / "first.png", first);
  const vektest::Frame after = ShotPixels(dir / "points.png", points);
  const auto expand = [](int v) { return (v << 2) | (v >> 4); };
  // Each pane against its own view image, colour by colour: the mean distance (of 441) small.
  for (const auto& [image, ox] : {std::pair{&front, 110}, std::pair{&left, 210}}) {
    double error = 0;
    for (int x = 0; x < 100; ++x) {
      for (int y = 0; y < 100; ++y) {
        const int own = (*image)[static_cast<std::size_t>(1280 + 100 * x + y)];
        const png_color& c = first.palette[got[static_cast<std::size_t>((100 + y) * 320 + ox + x)]];
        const double dr = c.red - expand((*image)[5u * own]);
        const double dg = c.green - expand((*image)[5u * own + 1]);
        const double db = c.blue - expand((*image)[5u * own + 2]);
        error += std::sqrt(dr * dr + dg * dg + db * db);
      }
    }
    EXPECT_LT(error / 10000, 6.0) << "pane at " << ox;
  }
  const vektest::Roles roles{252, 253, 255, 254};
  ExpectRoleColours(first, roles);
  vektest::Frame want = got;
  vektest::DrawFirstScreen(want, {}, ReadBytes(BinFile("IconFile.DAT")), roles);
  want[60 * 320 + 60] = static_cast<std::uint8_t>(roles.white);
  ExpectSameFrame(got, want);

  // The point (40, 64, 60) in the front and the left pane, and the marks the press in the
  // front pane left where the coordinate it does not give (−1) put them: every pixel of the
  // panes that changed is white, whatever the picture under it.
  for (int y = 100; y < 200; ++y) {
    for (int x = 110; x < 310; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * 320 + x);
      if (after[i] == got[i]) continue;
      const png_color& c = points.palette[after[i]];
      const std::array<int, 3> colour = {c.red, c.green, c.blue};
      EXPECT_EQ(colour, (std::array<int, 3>{255, 255, 255})) << "pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_NE(after[135 * 320 + 150], got[135 * 320 + 150]);
  EXPECT_NE(after[135 * 320 + 270], got[135 * 320 + 270]);
}

// PNG and JPEG pictures are named like GIFs, without their ending; a name with no picture of
// any kind is asked for again.
TEST(VekStartup, NewModelWithPngAndJpegPictures) {
  const fs::path dir = FreshFolder();
  const fs::path data = fs::path(IMPORT_TEST_DATA);
  fs::copy_file(data / "palette.png", dir / "Front.PNG");
  fs::copy_file(data / "grey.jpg", dir / "side.jpeg");
  WriteText(dir / "nothing.bmp", "x");
  WriteText(dir / "picgrab.txt", "wait 1000\ntype 5\n");
  const RunResult r = RunVek(dir, "\ncar\nnothing\nFront\nside\n\n\n");
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_NE(r.out.find(PicturePrompt("front") +
                       "There is no picture nothing.gif (nor .png, .jpg, .jpeg) here. Please "
                       "give another name, or press enter for none.\n" +
                       PicturePrompt("front") + "I was run\nFName:Front.png\nFName Front.png\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("I was run\nFName:side.jpeg\nFName side.jpeg\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(ReadText(dir / "car.img"), "\r\nFront\r\nside\r\n\r\n");
  EXPECT_EQ(ReadBytes(dir / "Front.gis").size(), 11282u);
  EXPECT_EQ(ReadBytes(dir / "side.gis").size(), 11282u);
  EXPECT_FALSE(fs::exists(dir / "Temp.TMP"));
}

TEST(VekStartup, MissingFilesStopWithTheRuntimeError) {
  // A copy of vek with no data beside it, so nothing is found in its own folder either.
  const fs::path lone = FreshFolder();
  fs::copy_file(VEK_PROGRAM, lone / "vek");
  const fs::path dir = lone / "work";
  fs::create_directory(dir);
  RunResult r = RunVek(dir, "x\n", (lone / "vek").string());
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, kBanner);  // before the first prompt
  EXPECT_EQ(r.err, "Runtime error 2: file not found: font.dat\n");

  const fs::path here = FreshFolder();
  r = RunVek(here, "nothere\n");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "Runtime error 2: file not found: nothere.gis\n");

  // A missing picture does not stop it: the model opens with that pane blank and a line naming
  // the file (the script then runs out).
  WriteText(here / "m.gis", "");
  WriteText(here / "m.img", "\r\npic\r\n\r\n\r\n");
  r = RunVek(here, "m\n");
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, kBanner + kFirstPrompt +  // an empty model prints a line, not counts
                       "The model file m.gis is empty: the model starts with no points and no "
                       "triangles.\nm.img\n" +
                       "The view image pic.gis of the front view cannot be read (file not "
                       "found): that pane stays blank.\n");
  EXPECT_EQ(r.err, "script ended\n");
}

}  // namespace
