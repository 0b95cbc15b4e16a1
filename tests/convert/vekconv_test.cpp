// The converter as a user runs it: every exported file read back by Assimp's own command-line
// tool, round trips through every format and through the modeller's save dialog, imports of
// meshes made here, and the failures that must leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>

#include "platform/default_palette.h"
#include "tests/support/model_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/session_script.h"
#include "tests/support/vek_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FreshFolder;
using testsupport::ReadBytes;
using testsupport::ReadText;
using testsupport::RunResult;
using testsupport::WriteText;
using Bytes = std::vector<std::uint8_t>;

// Runs the converter with dir as its folder and the two names passed bare, so the messages the
// tests compare hold no path. Tests that need an option call RunProgram themselves.
RunResult Vekconv(const fs::path& dir, const std::string& in, const std::string& out) {
  return testsupport::RunProgram(VEKCONV_PROGRAM, dir, {}, "", {in, out});
}

// "assimp info" as a table of its "Name: value" lines, and its bounding box.
struct Info {
  // Filled with emplace, so when a name turns up twice the first value stays.
  std::map<std::string, std::string> field;
  // Stays at zero when the output has no box lines.
  std::array<double, 3> min{}, max{};
  // Gives −1 for an absent name, which no real count equals, so a missing line fails a comparison
  // instead of passing for zero. A value that does not start with a number makes stoi throw.
  int Count(const std::string& name) const {
    const auto it = field.find(name);
    return it == field.end() ? -1 : std::stoi(it->second);
  }
};

// Runs the tool and sorts its output line by line into fields and box corners; a line that fits
// neither pattern is passed over. With raw set it adds -r, which the export test uses for the
// counts as the file stores them. A failed run is recorded, but parsing goes on with whatever was
// printed.
Info AssimpInfo(const fs::path& dir, const std::string& file, bool raw) {
  std::vector<std::string> args = {"info", file};
  if (raw) args.push_back("-r");
  const RunResult r = testsupport::RunProgram(ASSIMP_TOOL, dir, {}, "", args);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  Info info;
  std::istringstream lines(r.out);
  std::string line;
  // One name, a colon and one value without spaces: "Faces: 24" matches, while a line whose value
  // has several words does not.
  const std::regex field(R"(^([A-Za-z ().]+):\s+(\S+)\s*$)");
  // Group 1 tells which corner the line gives and groups 2 to 4 are x, y and z, hence the m[i + 2]
  // below.
  const std::regex box(R"(^(Minimum|Maximum) point\s+\((\S+) (\S+) (\S+)\))");
  std::smatch m;
  while (std::getline(lines, line)) {
    // A field must match the whole line. The box pattern is only searched for, tied to the line's
    // start, so text after the closing bracket does no harm.
    if (std::regex_match(line, m, field)) {
      info.field.emplace(m[1], m[2]);
    } else if (std::regex_search(line, m, box)) {
      std::array<double, 3>& to = m[1] == "Minimum" ? info.min : info.max;
      for (std::size_t i = 0; i < 3; ++i) to[i] = std::stod(m[i + 2]);
    }
  }
  return info;
}

// A model file read back here: points, and triangles as the positions of their corners
// (turned to start at the least, so that the same triangle compares equal whichever corner the
// file names first) with the default palette's colour of their entry.
using Point = std::array<int, 3>;
// The defaulted comparison goes by corners first and then by colour. The multisets need it for
// their order and EXPECT_EQ for equality.
struct Triangle {
  std::array<Point, 3> corners;
  std::array<int, 3> rgb;
  friend auto operator<=>(const Triangle&, const Triangle&) = default;
};
// Three views of one model: the points in file order, the triangles without regard to order but
// with duplicates counted, and the distinct positions that triangles use. A point in no triangle
// is in points but not in corners.
struct Loaded {
  std::vector<Point> points;
  std::multiset<Triangle> triangles;
  std::set<Point> corners;
};

// Reads the layout by hand: a point count n, n points of three bytes, a triangle count m, then m
// records of three point numbers and a palette entry. The box has 9 points and 12 triangles: 1 +
// 27 + 1 + 48 = 77 bytes. On bad data it records a failure and returns what it has so far, because
// ASSERT macros cannot be used in a function that returns a value.
Loaded Load(const Bytes& b) {
  Loaded l;
  const platform::DacTable palette = platform::DefaultGraphicsPalette();
  EXPECT_FALSE(b.empty());
  if (b.empty()) return l;
  const std::size_t n = b[0];
  // The smallest file with n points still has both count bytes. Without the return below, reading
  // the points or the second count could run past the end.
  EXPECT_GE(b.size(), 2 + 3 * n);
  if (b.size() < 2 + 3 * n) return l;
  for (std::size_t i = 0; i < n; ++i)
    l.points.push_back({b[1 + 3 * i], b[2 + 3 * i], b[3 + 3 * i]});
  // The second count sits right behind the points: byte 28 for the box's nine.
  const std::size_t m = b[1 + 3 * n];
  // Extra bytes at the end fail this check but do not stop the reading; only a file that is too
  // short returns early.
  EXPECT_EQ(b.size(), 2 + 3 * n + 4 * m);
  if (b.size() < 2 + 3 * n + 4 * m) return l;
  for (std::size_t j = 0; j < m; ++j) {
    const std::uint8_t* t = &b[2 + 3 * n + 4 * j];
    Triangle tri{};
    for (std::size_t k = 0; k < 3; ++k) {
      // Point numbers count from 1, so 0 is as wrong as n + 1, and the lookup below subtracts one.
      EXPECT_TRUE(t[k] >= 1 && t[k] <= n);
      if (t[k] < 1 || t[k] > n) return l;
      tri.corners[k] = l.points[t[k] - 1u];
      l.corners.insert(tri.corners[k]);
    }
    // Turning the corners keeps the winding: (B, C, A) becomes (A, B, C), while (A, C, B) stays
    // different. Sorting them would make the two sides of a triangle compare equal.
    std::rotate(tri.corners.begin(), std::min_element(tri.corners.begin(), tri.corners.end()),
                tri.corners.end());
    // The colour is compared, not the entry number, so two entries that hold the same red, green
    // and blue count as equal.
    tri.rgb = {palette[t[3]].red, palette[t[3]].green, palette[t[3]].blue};
    l.triangles.insert(tri);
  }
  return l;
}

// A box from (10, 10, 10) to (60, 60, 60): bottom and top red (entry 40), front and back green
// (2), the sides blue (1); and a ninth point in no triangle.
const std::vector<std::array<int, 3>> kBoxPoints = {{10, 10, 10}, {60, 10, 10}, {60, 60, 10},
                                                    {10, 60, 10}, {10, 10, 60}, {60, 10, 60},
                                                    {60, 60, 60}, {10, 60, 60}, {30, 35, 40}};
// Three point numbers counted from 1, then the palette entry. Two triangles make a side of the
// box, so the twelve cover its six sides. The first, 1 2 6, lies wholly at y = 10, the bottom.
const std::vector<std::array<int, 4>> kBoxTriangles = {
    {1, 2, 6, 40}, {1, 6, 5, 40}, {4, 8, 7, 40}, {4, 7, 3, 40}, {1, 4, 3, 2}, {1, 3, 2, 2},
    {5, 6, 7, 2},  {5, 7, 8, 2},  {1, 5, 8, 1},  {1, 8, 4, 1},  {2, 3, 7, 1}, {2, 7, 6, 1}};

// The string is built from an iterator range, so bytes of value zero would be kept and not end it.
void WriteBox(const fs::path& file) {
  const Bytes b = testsupport::ModelBytes(kBoxPoints, kBoxTriangles);
  WriteText(file, std::string(b.begin(), b.end()));
}

// Lists the names directly in dir, folders included, without going into them. The failure tests
// compare the whole set, so a stray temporary or a half-finished second file shows up as an extra
// name.
std::set<std::string> Files(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Exports the box to the four formats, checks the printed line word for word, then has Assimp
// count and measure the file. For OBJ the 24 faces and the lone point make 25, and 24 · 3 + 1 = 73
// vertices. For PLY the 25 vertices fit 8 corners in 3 colours plus the point, as a corner of the
// box meets one side of each colour.
TEST(Vekconv, EveryExportReadsBackInAssimpWithItsFacesColoursAndPlace) {
  struct Case {
    std::string file;
    std::string line;
    int faces;     // both windings where the format has no double-sided flag
    int vertices;  // as the file stores them, unjoined
    // The value −1 skips both the material and the mesh check, for the formats where the test
    // expects no materials.
    int materials;
  };
  // The ninth point is in no triangle: a single point where the format has them.
  const Case cases[] = {
      {"box.obj", "Wrote box.obj and box.mtl: 9 points, 12 triangles as 24 faces, 3 colours", 25,
       73, 3},
      // glTF gives each triangle once and says the materials are double-sided; each colour's
      // mesh has its own copy of the 8 corners.
      {"box.glb", "Wrote box.glb: 9 points, 12 triangles as 12 faces, 3 colours", 13, 25, 3},
      {"box.stl",
       "Wrote box.stl: 8 points, 12 triangles as 24 faces, 3 colours; 1 point in no triangle "
       "left out (the format has no points)",
       24, 72, -1},
      {"box.ply", "Wrote box.ply: 9 points, 12 triangles as 24 faces, 3 colours", 25, 25, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path dir = FreshFolder();
    WriteBox(dir / "box.gis");
    const RunResult r = Vekconv(dir, "box.gis", c.file);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, c.line + "\n");
    EXPECT_EQ(r.err, "");
    const Info raw = AssimpInfo(dir, c.file, true);
    EXPECT_EQ(raw.Count("Faces"), c.faces);
    EXPECT_EQ(raw.Count("Vertices"), c.vertices);
    // The lone point shows up as a second primitive type; STL has no points, so triangles stand
    // alone there.
    EXPECT_EQ(raw.field.at("Primitive Types"),
              c.file == "box.stl" ? "triangles" : "pointstriangles");
    if (c.materials >= 0) {
      EXPECT_EQ(AssimpInfo(dir, c.file, false).Count("Materials"), c.materials);
      EXPECT_EQ(raw.Count("Meshes"), c.materials + 1);  // and the points
    }
    // The RenderWare export's place: (v − 50) / 1000 with depth mirrored, and its Scale 0.8;
    // STL stands on Z, so its y is the depth turned round and its z the height.
    std::array<double, 3> lo = {-0.032, -0.032, -0.0088}, hi = {0.008, 0.008, 0.0312};
    // The mirrored depth is 99 − v: depth 10 gives (89 − 50) / 1000 · 0.8 = 0.0312 and depth 60
    // gives −0.0088. In the STL the y is its negative, so the two bounds change places as well as
    // sign.
    if (c.file == "box.stl") {
      lo = {-0.032, -0.0312, -0.032};
      hi = {0.008, 0.0088, 0.008};
    }
    for (std::size_t a = 0; a < 3; ++a) {
      // One model unit is 0.0008 in the file, 400 times this tolerance, so decimal rounding passes
      // while a place one unit off fails.
      EXPECT_NEAR(raw.min[a], lo[a], 2e-6) << a;
      EXPECT_NEAR(raw.max[a], hi[a], 2e-6) << a;
    }
  }
}

// The second triangle names point 9 of 3. The export must still succeed, leave that triangle out
// and say so in its message.
TEST(Vekconv, ATriangleNamingAMissingPointIsLeftOutOfAnExportAndCounted) {
  const fs::path dir = FreshFolder();
  const Bytes model =
      testsupport::ModelBytes({{0, 0, 0}, {99, 0, 0}, {0, 99, 0}}, {{1, 2, 3, 40}, {1, 2, 9, 40}});
  WriteText(dir / "t.gis", std::string(model.begin(), model.end()));
  const RunResult r = Vekconv(dir, "t.gis", "t.obj");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Wrote t.obj and t.mtl: 3 points, 1 triangle as 2 faces, 1 colour; 1 triangle naming a "
            "missing point left out\n");
  // All three points are corners of the triangle that stays, so no lone point adds to the count:
  // two faces are its two windings.
  EXPECT_EQ(AssimpInfo(dir, "t.obj", true).Count("Faces"), 2);
}

// Looks for the colours in the written files themselves, not in a reader's view of them, so that
// an error shared by writer and reader cannot cancel out.
TEST(Vekconv, ExportedColoursAreTheDefaultPaletteEntries) {
  const fs::path dir = FreshFolder();
  WriteBox(dir / "box.gis");
  ASSERT_EQ(Vekconv(dir, "box.gis", "box.obj").exit_code, 0);
  ASSERT_EQ(Vekconv(dir, "box.gis", "box.glb").exit_code, 0);
  ASSERT_EQ(Vekconv(dir, "box.gis", "box.ply").exit_code, 0);
  // Entries 40, 2 and 1 of the VGA default palette: (63, 0, 0), (0, 42, 0), (0, 0, 42).
  std::map<std::string, std::array<double, 3>> kd;
  // Scans word by word: newmtl sets the current name, Kd stores three numbers under it, and other
  // words are ignored. This relies on newmtl coming before its Kd.
  std::istringstream mtl(ReadText(dir / "box.mtl"));
  std::string word, name;
  while (mtl >> word) {
    if (word == "newmtl") mtl >> name;
    if (word == "Kd") mtl >> kd[name][0] >> kd[name][1] >> kd[name][2];
  }
  ASSERT_EQ(kd.size(), 3u);
  const std::map<std::string, std::array<double, 3>> want = {
      {"colour_40", {1, 0, 0}}, {"colour_2", {0, 42 / 63.0, 0}}, {"colour_1", {0, 0, 42 / 63.0}}};
  // The size check above matters, because kd[n] would quietly add a missing name with zeros.
  for (const auto& [n, rgb] : want) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(kd[n][i], rgb[i], 1e-6) << n;
  }
  const std::string glb = ReadText(dir / "box.glb");
  // The JSON part of a GLB is plain text, so a string search finds its keys. One hit for each of
  // the three materials is expected.
  std::size_t sides = 0;
  for (std::size_t at = glb.find("\"doubleSided\":true"); at != std::string::npos;
       at = glb.find("\"doubleSided\":true", at + 1)) {
    ++sides;
  }
  EXPECT_EQ(sides, 3u);
  // Only red is looked for as text: 0 and 1 are the same in linear light and in sRGB, so the
  // numbers need no conversion here.
  EXPECT_NE(glb.find("\"baseColorFactor\":[1.0,0.0,0.0,1.0]"), std::string::npos);
  // PLY has colours per vertex: 255 · 42 / 63 = 170.
  const std::string ply = ReadText(dir / "box.ply");
  // The leading space and the line end tie the match to the last four numbers of a line, and the
  // final 255 is the alpha.
  EXPECT_NE(ply.find(" 255 0 0 255\n"), std::string::npos);
  EXPECT_NE(ply.find(" 0 170 0 255\n"), std::string::npos);
  EXPECT_NE(ply.find(" 0 0 170 255\n"), std::string::npos);
}

// Exports the box and imports the result for each format, then compares with the model bytes that
// never went through the converter. How strict the comparison is depends on what the format can
// hold.
TEST(Vekconv, EveryFormatRoundTripsToTheSamePointsAndTriangles) {
  const Loaded want = Load(testsupport::ModelBytes(kBoxPoints, kBoxTriangles));
  for (const std::string format : {"obj", "glb", "stl", "ply", "rwx"}) {
    SCOPED_TRACE(format);
    const fs::path dir = FreshFolder();
    WriteBox(dir / "box.gis");
    ASSERT_EQ(Vekconv(dir, "box.gis", "box." + format).exit_code, 0);
    const RunResult r = Vekconv(dir, "box." + format, "back.gis");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Loaded got = Load(ReadBytes(dir / "back.gis"));
    if (format == "stl") {
      // STL has no colours: the shapes alone.
      std::multiset<std::array<Point, 3>> got_shapes, want_shapes;
      for (const Triangle& t : got.triangles) got_shapes.insert(t.corners);
      for (const Triangle& t : want.triangles) want_shapes.insert(t.corners);
      EXPECT_EQ(got_shapes, want_shapes);
    } else {
      EXPECT_EQ(got.triangles, want.triangles);
    }
    // This holds for STL as well, since corners leaves out the ninth point, which STL cannot
    // carry.
    EXPECT_EQ(got.corners, want.corners);
    // An import writes a view list beside the model: here just four empty lines.
    EXPECT_EQ(ReadText(dir / "back.img"), "\r\n\r\n\r\n\r\n");
    if (format == "rwx") {
      // The script keeps every point, in order, the one in no triangle too; the second side of
      // each triangle is dropped.
      EXPECT_EQ(got.points, want.points);
      EXPECT_EQ(r.out,
                "Wrote back.gis and back.img: 9 points, 12 triangles (0 points merged, 0 triangles "
                "simplified away, 12 dropped)\n");
    } else if (format == "stl") {
      // Only the eight corners come back; the ninth point was lost in the export.
      EXPECT_EQ(got.points.size(), 8u);
    } else {
      // Compared as sets, for these formats may give the points in another order, but the lone
      // ninth point still has to survive.
      EXPECT_EQ(std::set<Point>(got.points.begin(), got.points.end()),
                std::set<Point>(want.points.begin(), want.points.end()));
    }
  }
}

// vek on model NAME: the quit key, the save dialog answered with save_as.
RunResult RunVek(const fs::path& dir, const std::string& name, const std::string& save_as) {
  // The input has one line for the model's name and one for the save dialog. An empty save_as
  // still sends its line end, so the dialog gets an answer.
  return testsupport::RunVekIn(
      dir, {.script = testsupport::QuitKey(), .input = name + "\n" + save_as + "\n", .log = false});
}

// Takes the RenderWare file that the modeller wrote, not the converter's own, and expects the
// converter to recover the model saved beside it.
TEST(Vekconv, ModelSavedByVekComesBackFromItsRenderWareExport) {
  const fs::path dir = FreshFolder();
  WriteBox(dir / "box.gis");
  WriteText(dir / "box.img", "\r\n\r\n\r\n\r\n");
  RunResult r = RunVek(dir, "box", "saved");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(dir / "saved.rwx"));
  r = Vekconv(dir, "saved.rwx", "back.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The reference is the model as vek saved it, not the box written above, so the test compares
  // two files that come from the same save.
  const Loaded saved = Load(ReadBytes(dir / "saved.gis"));
  const Loaded back = Load(ReadBytes(dir / "back.gis"));
  // Compared as vectors: the script keeps the points' order and the one in no triangle.
  EXPECT_EQ(back.points, saved.points);
  EXPECT_EQ(back.triangles, saved.triangles);
  // And vek opens the result at once: its start-up gives the counts it loaded.
  r = RunVek(dir, "back", "");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Nine points and twelve triangles, then the view list that the converter wrote beside the
  // model.
  EXPECT_NE(r.out.find("extension: 9\n12\nback.img\n"), std::string::npos) << r.out;
}

TEST(Vekconv, ABoxBuiltInVekComesBackThroughItsExportAndThroughObj) {
  // The box tool on an empty model: two presses for each of the two corners, the colour from
  // the palette strip (entry 40), then the quit key and the save dialog.
  using namespace testsupport;
  // The two zero bytes are the empty model: no points and no triangles. The prefix picks the
  // support library's RunVek and not the helper of the same name above.
  const VekSession s = testsupport::RunVek(
      {0, 0}, PageTool(1, 2) + Left(120, 188) + Right(120, 87) + Left(130, 178) + Right(130, 77) +
                  Left(kStrip40X, kStrip40Y) + QuitKey());
  ASSERT_EQ(s.result.exit_code, 0) << s.result.err;
  const Loaded built = Load(s.saved);
  // These stop the test if the presses did not build a box; comparing two empty models afterwards
  // would prove nothing.
  ASSERT_EQ(built.points.size(), 8u);
  ASSERT_EQ(built.triangles.size(), 12u);

  // The session's folder holds both the model and its RenderWare export under the name box, so
  // each can be converted in turn.
  RunResult r = Vekconv(s.dir, "box.rwx", "back.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Loaded from_rwx = Load(ReadBytes(s.dir / "back.gis"));
  EXPECT_EQ(from_rwx.points, built.points);
  EXPECT_EQ(from_rwx.triangles, built.triangles);

  ASSERT_EQ(Vekconv(s.dir, "box.gis", "box.obj").exit_code, 0);
  r = Vekconv(s.dir, "box.obj", "back2.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Loaded from_obj = Load(ReadBytes(s.dir / "back2.gis"));
  // Sets here, vectors for the script above: the test asks OBJ for the same points but not for
  // their order.
  EXPECT_EQ(std::set<Point>(from_obj.points.begin(), from_obj.points.end()),
            std::set<Point>(built.points.begin(), built.points.end()));
  EXPECT_EQ(from_obj.triangles, built.triangles);
}

// A cube of side 2 about the origin as an OBJ of six quads, red above and blue elsewhere.
void WriteCubeObj(const fs::path& dir) {
  WriteText(dir / "cube.mtl", "newmtl top\nKd 1 0 0\nnewmtl rest\nKd 0 0 1\n");
  // The quad 4 8 7 3 is the one whose corners all have y = 1, the top. The other five use the
  // second material, so after splitting there should be 2 red and 10 blue triangles.
  WriteText(dir / "cube.obj",
            "mtllib cube.mtl\n"
            "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
            "usemtl top\nf 4 8 7 3\n"
            "usemtl rest\nf 1 2 6 5\nf 1 4 3 2\nf 5 6 7 8\nf 1 5 8 4\nf 2 3 7 6\n");
}

// A sphere of 50 slices and 21 stacks (2,000 triangles) as a text STL.
void WriteSphereStl(const fs::path& file) {
  // One pole, 20 rings of 50 points and the other pole: 1 + 1,000 + 1 = 1,002 points, in that
  // order. The index arithmetic below depends on it.
  std::vector<std::array<double, 3>> p;
  const double pi = std::numbers::pi;
  p.push_back({0, 0, 1});
  // 21 stacks have 20 rings between the poles, so i stops before 21, where sin(phi) would be zero.
  for (int i = 1; i < 21; ++i) {
    for (int j = 0; j < 50; ++j) {
      const double phi = pi * i / 21, theta = 2 * pi * j / 50;
      p.push_back(
          {std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta), std::cos(phi)});
    }
  }
  p.push_back({0, 0, -1});
  // The index of point j on ring i, behind the first pole. The remainder closes the ring: ring(1,
  // 50) is 1, the same as ring(1, 0), and ring(20, 49) is 1,000, the last before the second pole.
  const auto ring = [](int i, int j) {
    return static_cast<std::size_t>(1 + (i - 1) * 50 + j % 50);
  };
  std::vector<std::array<std::size_t, 3>> t;
  // 50 triangles at this pole, 19 bands of 100 and 50 at the other pole: 50 + 1,900 + 50 = 2,000.
  for (int j = 0; j < 50; ++j) t.push_back({0, ring(1, j), ring(1, j + 1)});
  for (int i = 1; i < 20; ++i) {
    for (int j = 0; j < 50; ++j) {
      t.push_back({ring(i, j), ring(i + 1, j), ring(i + 1, j + 1)});
      t.push_back({ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)});
    }
  }
  // The two ring corners are swapped compared with the first pole, so that this cap faces outward
  // too.
  for (int j = 0; j < 50; ++j) t.push_back({p.size() - 1, ring(20, j + 1), ring(20, j)});
  std::string text = "solid sphere\n";
  char line[128];
  for (const auto& tri : t) {
    // A zero normal says nothing about direction, which leaves the winding as the only sign of the
    // facing side.
    text += " facet normal 0 0 0\n  outer loop\n";
    for (std::size_t k : tri) {
      // STL repeats a corner in every triangle that uses it. The same point prints as the same
      // text each time, so the copies are exactly equal when read back.
      std::snprintf(line, sizeof line, "   vertex %.6f %.6f %.6f\n", p[k][0], p[k][1], p[k][2]);
      text += line;
    }
    text += "  endloop\n endfacet\n";
  }
  WriteText(file, text + "endsolid sphere\n");
  // Checked after the file is written. A failure here ends only this helper, while the calling
  // test runs on with its failure recorded.
  ASSERT_EQ(t.size(), 2000u);
}

TEST(Vekconv, ACubeFromAnotherModellerFillsTheCube) {
  const fs::path dir = FreshFolder();
  WriteCubeObj(dir);
  const RunResult r = Vekconv(dir, "cube.obj", "cube.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Wrote cube.gis and cube.img: 8 points, 12 triangles (0 points merged, 0 triangles "
            "simplified away, 0 dropped; scaled to fit)\n");
  const Loaded got = Load(ReadBytes(dir / "cube.gis"));
  ASSERT_EQ(got.points.size(), 8u);
  for (const Point& p : got.points) {
    for (int v : p) EXPECT_TRUE(v == 0 || v == 99) << v;
  }
  int red = 0, blue = 0;
  for (const Triangle& t : got.triangles) {
    // A Kd of 1 is 63 on the palette's scale. Both colours are counted, so a triangle with any
    // other colour makes the totals fall short.
    red += t.rgb == std::array<int, 3>{63, 0, 0} ? 1 : 0;
    blue += t.rgb == std::array<int, 3>{0, 0, 63} ? 1 : 0;
    // The top face: y of every corner at the top of the cube.
    if (t.rgb[0] == 63) {
      // The red quad lies at y = 1 in the OBJ, which the fit takes to 99. This would fail if the
      // height were turned over or swapped with another axis.
      for (const Point& c : t.corners) EXPECT_EQ(c[1], 99);
    }
  }
  EXPECT_EQ(red, 2);
  EXPECT_EQ(blue, 10);
  EXPECT_EQ(ReadText(dir / "cube.img"), "\r\n\r\n\r\n\r\n");
}

TEST(Vekconv, EveryNodeThatShowsAMeshPlacesItsOwnCopy) {
  // One triangle (0,0,0) (1,0,0) (0,1,0), shown by two nodes: as it is, and moved by 3 along x
  // and turned a half turn about x (quaternion [1, 0, 0, 0]), so its copy points down.
  const fs::path dir = FreshFolder();
  // Both nodes name mesh 0, so the geometry is stored once. Its views are 36 bytes for three
  // points of three floats and 6 bytes for three 16-bit indices.
  WriteText(dir / "two.gltf", R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0, 1]}],
  "nodes": [{"mesh": 0}, {"mesh": 0, "translation": [3, 0, 0], "rotation": [1, 0, 0, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "buffers": [{"byteLength": 44,
    "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA="}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                  {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
     "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})");
  const RunResult r = Vekconv(dir, "two.gltf", "two.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Wrote two.gis and two.img: 6 points, 2 triangles (0 points merged, 0 triangles "
            "simplified away, 0 dropped; scaled to fit)\n");
  // x spans 0-4 and takes the cube's 0-99 (24.75 a unit); y spans -1 to 1, 49.5 units, centred
  // from 24.75; there is no depth, so it sits in the middle. Halves round away from zero.
  const Loaded got = Load(ReadBytes(dir / "two.gis"));
  // The points come node by node. The second node takes (0, 1, 0) to (3, −1, 0): x is 3 · 24.75 =
  // 74.25, so 74, and y is 24.75, so 25. A copy that was moved but not turned would have 74 for y.
  EXPECT_EQ(got.points,
            (std::vector<Point>{
                {0, 50, 50}, {25, 50, 50}, {0, 74, 50}, {74, 50, 50}, {99, 50, 50}, {74, 25, 50}}));
}

// Covers two lookups at once: the input named on the command line and the material library named
// inside the OBJ, both spelled with other capitals than the files on disk.
TEST(Vekconv, FilesAMeshNamesAreFoundWithoutRegardToCase) {
  const fs::path dir = FreshFolder();
  WriteCubeObj(dir);
  std::string obj = ReadText(dir / "cube.obj");
  // 15 is the length of the text it replaces.
  obj.replace(obj.find("mtllib cube.mtl"), 15, "mtllib CUBE.Mtl");
  WriteText(dir / "Cube.OBJ", obj);
  // The first spelling has to go, or the converter would open it directly and the search would not
  // be tested.
  fs::remove(dir / "cube.obj");
  const RunResult r = Vekconv(dir, "cube.obj", "cube.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  int red = 0;
  for (const Triangle& t : Load(ReadBytes(dir / "cube.gis")).triangles) {
    // The red comes from the material library, so two red triangles show that it was found under
    // its other spelling.
    red += t.rgb == std::array<int, 3>{63, 0, 0} ? 1 : 0;
  }
  EXPECT_EQ(red, 2);
}

// Starts with far more triangles than a model file can count and checks the result three ways: the
// printed numbers, the file read back, and vek opening it.
TEST(Vekconv, ASphereOfTwoThousandTrianglesComesDownWithinTheLimits) {
  const fs::path dir = FreshFolder();
  WriteSphereStl(dir / "sphere.stl");
  const RunResult r = Vekconv(dir, "sphere.stl", "sphere.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::smatch m;
  const std::regex line(
      R"(Wrote sphere.gis and sphere.img: (\d+) points, (\d+) triangles \((\d+) points merged, (\d+) triangles simplified away, (\d+) dropped; scaled to fit\)\n)");
  ASSERT_TRUE(std::regex_match(r.out, m, line)) << r.out;
  const int points = std::stoi(m[1]), triangles = std::stoi(m[2]);
  // The model file keeps the point count in one byte, so 255 is its ceiling.
  EXPECT_LE(points, 255);
  EXPECT_LE(triangles, 251);  // the viewer's four screen colours, entries 252–255, stay
  // A lower bound as well, so that a simplifier which throws away much more than it must does not
  // pass.
  EXPECT_GT(triangles, 200);
  // Every input triangle is accounted for: those simplified away, those dropped and those kept add
  // up to the 2,000 of the file.
  EXPECT_EQ(std::stoi(m[4]) + std::stoi(m[5]) + triangles, 2000);
  const Loaded got = Load(ReadBytes(dir / "sphere.gis"));
  EXPECT_EQ(static_cast<int>(got.points.size()), points);
  EXPECT_EQ(static_cast<int>(got.triangles.size()), triangles);
  // vek opens it and saves it back unchanged.
  const Bytes before = ReadBytes(dir / "sphere.gis");
  const RunResult v = RunVek(dir, "sphere", "");
  EXPECT_EQ(v.exit_code, 0) << v.err;
  // The empty answer to the save dialog makes vek save under the same name, so equal bytes mean
  // that it took in the whole model and changed nothing.
  EXPECT_EQ(ReadBytes(dir / "sphere.gis"), before);
}

TEST(Vekconv, MaxTrianglesChoosesTheSimplifiersTarget) {
  const fs::path dir = FreshFolder();
  WriteSphereStl(dir / "sphere.stl");
  // One value above the 251 that the sphere test holds the converter to without the option, and
  // one well below it.
  for (const int most : {255, 100}) {
    SCOPED_TRACE(most);
    const RunResult r = testsupport::RunProgram(
        VEKCONV_PROGRAM, dir, {}, "",
        {"--max-triangles", std::to_string(most), "sphere.stl", "sphere.gis"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int triangles = static_cast<int>(Load(ReadBytes(dir / "sphere.gis")).triangles.size());
    EXPECT_LE(triangles, most);
    // The result must come near the target too: more than 204 triangles for 255 and more than 80
    // for 100.
    EXPECT_GT(triangles, most * 4 / 5);
  }
  // Out of range, it is refused as the usage.
  const RunResult r = testsupport::RunProgram(VEKCONV_PROGRAM, dir, {}, "",
                                              {"--max-triangles", "256", "sphere.stl", "s.gis"});
  EXPECT_EQ(r.exit_code, 2);
  // rfind with position 0 matches only at the start, so this compares the first line and leaves
  // the text behind it open.
  EXPECT_EQ(
      r.err.rfind("vekconv: --max-triangles takes a whole number from 1 to 255, not \"256\"\n", 0),
      0u)
      << r.err;
}

// Gives the converter inputs it must refuse while an older output exists. That output has to keep
// its content, and nothing else may appear in the folder.
TEST(Vekconv, RefusedInputsLeaveTheOutputAsItWas) {
  struct Case {
    std::string file;
    std::string content;
    std::string message;  // the whole of standard error
  };
  // A binary STL is an 80-byte header, a 32-bit little-endian count and 50 bytes a triangle. The
  // spaces fill the header out to its full length.
  std::string stl(80, ' ');
  stl.replace(0, 10, "binary stl");
  // The length is passed because the literal holds zero bytes; without it the string would end
  // after the first byte.
  stl += std::string("\5\0\0\0", 4);  // says 5 triangles
  // 100 bytes at 50 a triangle are the two that the message names.
  stl += std::string(100, '\0');      // holds 2
  const Case cases[] = {
      {"bad.rwx", "ClumpBegin\nVertex 0 0 0\nVertex 1 0 0\nTriangle 1 2 9\nClumpEnd\n",
       "vekconv: bad.rwx: line 4: vertex 9 is not one of the clump's 2 vertices\n"},
      {"bad.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n",
       "vekconv: bad.obj: a face names a vertex outside its mesh\n"},
      {"bad.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
       "0 0 0\n1 0 0\n0 1 0\n3 0 1 7\n",
       "vekconv: bad.ply: a face names a vertex outside its mesh\n"},
      {"empty.obj", "", "vekconv: empty.obj is empty\n"},
      {"empty.rwx", "", "vekconv: empty.rwx is empty\n"},
      {"wrong.stl", stl,
       "vekconv: wrong.stl: the binary STL's header gives 5 triangles, but the file holds 2\n"},
      {"lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n", "vekconv: lines.obj holds no triangles\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path dir = FreshFolder();
    WriteText(dir / c.file, c.content);
    WriteText(dir / "out.gis", "old");
    const RunResult r = Vekconv(dir, c.file, "out.gis");
    // A refused conversion exits with 1; the tests expect 2 for a command line the program cannot
    // use.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(ReadText(dir / "out.gis"), "old");
    // Neither a view list nor a temporary file is left beside the input and the old output.
    EXPECT_EQ(Files(dir), (std::set<std::string>{c.file, "out.gis"}));
  }
}

// Makes the last step of writing fail, in three settings: an import, an export over an older MTL,
// and an export without one. What was put in place before the failure is taken back, except a file
// that replaced an older one.
TEST(Vekconv, WhenTheSecondFileCannotBeWrittenTheFirstIsTakenBackToo) {
  // A folder where the model file should go: its rename fails after the view list (and, for
  // an OBJ, the MTL) are in place.
  {
    const fs::path dir = FreshFolder();
    WriteCubeObj(dir);
    fs::create_directory(dir / "out.gis");
    // The file inside keeps the folder from being removed as an empty one, so it stays in the way
    // whatever the converter tries.
    WriteText(dir / "out.gis" / "keep", "");
    const RunResult r = Vekconv(dir, "cube.obj", "out.gis");
    EXPECT_EQ(r.exit_code, 1);
    // Only the start is compared, for the reason behind it is the system's own wording.
    EXPECT_EQ(r.err.rfind("vekconv: cannot write out.gis: ", 0), 0u) << r.err;
    // No out.img here: the view list was in place before the model failed and has been removed
    // again.
    EXPECT_EQ(Files(dir), (std::set<std::string>{"cube.obj", "cube.mtl", "out.gis"}));
  }
  {
    const fs::path dir = FreshFolder();
    WriteBox(dir / "box.gis");
    WriteText(dir / "out.mtl", "old");  // there before: replaced, and left whole
    fs::create_directory(dir / "out.obj");
    WriteText(dir / "out.obj" / "keep", "");
    const RunResult r = Vekconv(dir, "box.gis", "out.obj");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err.rfind("vekconv: cannot write out.obj: ", 0), 0u) << r.err;
    EXPECT_EQ(Files(dir), (std::set<std::string>{"box.gis", "out.mtl", "out.obj"}));
    // The older MTL is not brought back: it now holds the new export's materials, complete.
    EXPECT_NE(ReadText(dir / "out.mtl").find("newmtl colour_40"), std::string::npos);
  }
  {
    const fs::path dir = FreshFolder();
    WriteBox(dir / "box.gis");
    fs::create_directory(dir / "out.obj");
    WriteText(dir / "out.obj" / "keep", "");
    EXPECT_EQ(Vekconv(dir, "box.gis", "out.obj").exit_code, 1);
    // The same failure without an older MTL: the new one is removed, so only the input and the
    // folder are left.
    EXPECT_EQ(Files(dir), (std::set<std::string>{"box.gis", "out.obj"}));
  }
}

// Covers a model cut short, a model without triangles, a missing input, an unknown output ending
// and two model files. The last shows that the converter goes from or to a model, not between two
// of them.
TEST(Vekconv, RefusedModelFilesAndNamesWriteNothing) {
  struct Case {
    Bytes model;
    std::string in, out;
    int exit_code;
    std::string message;
  };
  const Bytes box = testsupport::ModelBytes(kBoxPoints, kBoxTriangles);
  // The first case drops the last of the box's 77 bytes. The second is one point at (5, 5, 5)
  // followed by a triangle count of zero.
  const Case cases[] = {
      {Bytes(box.begin(), box.end() - 1), "box.gis", "box.obj", 1,
       "vekconv: box.gis ends before the points and triangles its counts give\n"},
      {{1, 5, 5, 5, 0},
       "box.gis",
       "box.stl",
       1,
       "vekconv: cannot write box.stl: the model has no triangles to write\n"},
      {box, "none.gis", "box.obj", 1, "vekconv: cannot read none.gis: file not found\n"},
      {box, "box.gis", "box.dxf", 1,
       "vekconv: a model file converts to .obj, .glb, .stl, .ply or .rwx, not \".dxf\"\n"},
      {box, "box.gis", "copy.gis", 1,
       "vekconv: one of the two files must be a model file (.gis) and the other not\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const fs::path dir = FreshFolder();
    // The model goes to box.gis whatever the case names as input, so none.gis is missing on
    // purpose.
    WriteText(dir / "box.gis", std::string(c.model.begin(), c.model.end()));
    const RunResult r = Vekconv(dir, c.in, c.out);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(Files(dir), (std::set<std::string>{"box.gis"}));
  }
  // A single argument is neither a full pair of names nor an option, so the usage text and exit
  // code 2 are expected.
  const RunResult usage = testsupport::RunProgram(VEKCONV_PROGRAM, FreshFolder(), {}, "", {"a"});
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_EQ(usage.err.rfind("usage: vekconv [--up y|z] [--max-triangles N] [--max-memory MB] "
                            "[--max-seconds S] [--force] IN OUT\n",
                            0),
            0u);
}

}  // namespace

namespace {

// The entry of the default palette nearest to an sRGB colour (0…1), on the DAC's 0–63 scale,
// the lowest of equally near ones.
std::array<int, 3> NearestRgb(double r, double g, double b) {
  // Searches all entries by squared distance. A colour such as 0.5 becomes 31.5 on this scale,
  // which lies between two whole steps, so ties can happen.
  const platform::DacTable palette = platform::DefaultGraphicsPalette();
  std::array<int, 3> best{};
  double best_d = 1e300;
  for (const auto& e : palette) {
    const double d =
        std::pow(e.red - r * 63, 2) + std::pow(e.green - g * 63, 2) + std::pow(e.blue - b * 63, 2);
    // Strictly less, so the first of equally near entries stays. With less-or-equal the last one
    // would win.
    if (d < best_d) {
      best_d = d;
      best = {e.red, e.green, e.blue};
    }
  }
  return best;
}

// glTF's transfer function from linear light to sRGB, as glTF defines it (sRGB's own).
double ToSrgb(double c) {
  // The linear grey 0.2158 gives about 0.502, which is 128 of 255. Factors have to be multiplied
  // before this step, since the curve is not a straight line.
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Packs three bytes into a 24-bit number and writes it as four characters of six bits, the highest
// bits first. An empty input gives an empty string.
std::string Base64(const std::vector<std::uint8_t>& data) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::uint32_t n = data[i] << 16 | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                            (i + 2 < data.size() ? data[i + 2] : 0);
    for (std::size_t k = 0; k < 4; ++k) {
      // Pads the last group: with one byte left only k = 0 and 1 pass the test and two equals
      // signs follow, with two bytes left one follows, and a full group has none.
      out += i + k <= data.size() ? alphabet[(n >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return out;
}

// Copies the floats in the machine's own byte order. glTF buffers are little-endian, so the helper
// relies on a machine that is too.
void PutFloats(std::vector<std::uint8_t>& to, std::initializer_list<float> values) {
  for (float v : values) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    to.insert(to.end(), b, b + 4);
  }
}

// A glTF of separate triangles, triangle k at x = 2k, each in a primitive of its own with
// material (linear baseColorFactor) and corner colours (linear COLOR_0, the same at all three
// corners); a material of {-1} means none.
struct GltfTriangle {
  // Only the first number is tested: a negative one leaves the material out.
  std::array<double, 3> factor;
  // The colour at the corners, not their positions, which follow from the triangle's place in the
  // list.
  std::array<double, 3> corners;
};
// Builds one buffer with all positions first, 36 bytes a triangle, then all colours, 48 bytes a
// triangle. Six triangles give 216 + 288 = 504 bytes. Triangle k uses accessor 2k for its
// positions and 2k + 1 for its colours, so the accessors must be appended in that order.
std::string GltfTriangles(const std::vector<GltfTriangle>& triangles) {
  std::vector<std::uint8_t> data;
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    // Triangles are one unit wide and start two apart, so they share no corner and each has a
    // leftmost x of its own, by which ColoursByPlace tells them apart.
    const float x = 2.0f * static_cast<float>(k);
    PutFloats(data, {x, 0, 0, x + 1, 0, 0, x, 1, 0});
  }
  for (const GltfTriangle& t : triangles) {
    for (int c = 0; c < 3; ++c) {
      PutFloats(data, {static_cast<float>(t.corners[0]), static_cast<float>(t.corners[1]),
                       static_cast<float>(t.corners[2]), 1.0f});
    }
  }
  const std::size_t n = triangles.size();
  std::string materials, primitives, accessors;
  // Counts only the materials written. It falls behind k once a triangle has none, so k cannot
  // serve as the material's index.
  int material = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const GltfTriangle& t = triangles[k];
    const std::string pos = std::to_string(2 * k), col = std::to_string(2 * k + 1);
    // The offsets count from the start of each buffer view, not of the buffer, so both begin at
    // zero for the first triangle. glTF requires the minimum and maximum for positions.
    accessors +=
        std::string(k ? "," : "") + R"({"bufferView":0,"byteOffset":)" + std::to_string(36 * k) +
        R"(,"componentType":5126,"count":3,"type":"VEC3","min":[)" + std::to_string(2 * k) +
        ",0,0],\"max\":[" + std::to_string(2 * k + 1) + R"(,1,0]},{"bufferView":1,"byteOffset":)" +
        std::to_string(48 * k) + R"(,"componentType":5126,"count":3,"type":"VEC4"})";
    std::string primitive = R"({"attributes":{"POSITION":)" + pos + ",\"COLOR_0\":" + col + "}";
    if (t.factor[0] >= 0) {
      materials += std::string(material ? "," : "") +
                   R"({"pbrMetallicRoughness":{"baseColorFactor":[)" + std::to_string(t.factor[0]) +
                   "," + std::to_string(t.factor[1]) + "," + std::to_string(t.factor[2]) + ",1]}}";
      primitive += ",\"material\":" + std::to_string(material++);
    }
    primitives += std::string(k ? "," : "") + primitive + "}";
  }
  // The materials list is left out when there are none, because glTF does not allow an empty
  // array.
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)" +
         (materials.empty() ? std::string() : "\"materials\":[" + materials + "],") +
         "\"meshes\":[{\"primitives\":[" + primitives +
         "]}],\"buffers\":[{\"byteLength\":" + std::to_string(data.size()) +
         ",\"uri\":\"data:application/octet-stream;base64," + Base64(data) +
         "\"}],\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" +
         std::to_string(36 * n) + "},{\"buffer\":0,\"byteOffset\":" + std::to_string(36 * n) +
         ",\"byteLength\":" + std::to_string(48 * n) + "}],\"accessors\":[" + accessors + "]}";
}

// The model's triangles' colours, by the leftmost x of their corners.
std::map<int, std::array<int, 3>> ColoursByPlace(const Loaded& got) {
  // Sorted by x, which is how the tests match triangles to their input. Two triangles with the
  // same leftmost x would leave one entry, so callers check the size first.
  std::map<int, std::array<int, 3>> colours;
  for (const Triangle& t : got.triangles) {
    // Above any coordinate, which is a single byte in the model.
    int x = 1000;
    for (const Point& p : t.corners) x = std::min(x, p[0]);
    colours[x] = t.rgb;
  }
  return colours;
}

// The expected colour multiplies material and corner in linear light, then converts to sRGB and
// looks up the nearest entry. Doing these in another order gives other entries for the mixed case,
// whose product is (0.4, 0.15, 0.4).
TEST(VekconvColours, GltfColoursAreLinearAndCornerColoursMultiplyTheMaterial) {
  const std::vector<GltfTriangle> triangles = {
      {{1, 1, 1}, {0.2158, 0.2158, 0.2158}},  // a mid grey a desktop suite writes as 128
      {{0.5, 0.0, 0.0}, {1, 1, 1}},           // a dark red material
      {{1, 0, 0}, {1, 1, 1}},                 // white corners on red, grey and blue
      {{0.5, 0.5, 0.5}, {1, 1, 1}},
      {{0, 0, 1}, {1, 1, 1}},
      {{0.8, 0.6, 0.4}, {0.5, 0.25, 1.0}},  // both at once
  };
  const fs::path dir = FreshFolder();
  WriteText(dir / "colours.gltf", GltfTriangles(triangles));
  const RunResult r = Vekconv(dir, "colours.gltf", "colours.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const Loaded got = Load(ReadBytes(dir / "colours.gis"));
  const std::map<int, std::array<int, 3>> colours = ColoursByPlace(got);
  // Six triangles span x from 0 to 11, so the fit gives 9 units to one, and their leftmost corners
  // come out at 0, 18, 36, 54, 72 and 90.
  ASSERT_EQ(colours.size(), triangles.size());
  // The triangles are fitted to the cube in order along x, so their leftmost corners come in
  // order too.
  std::size_t k = 0;
  for (const auto& [x, rgb] : colours) {
    const GltfTriangle& t = triangles[k++];
    // k has already moved on, so the trace counts the triangles from 1.
    SCOPED_TRACE(k);
    EXPECT_EQ(rgb,
              NearestRgb(ToSrgb(t.factor[0] * t.corners[0]), ToSrgb(t.factor[1] * t.corners[1]),
                         ToSrgb(t.factor[2] * t.corners[2])));
  }
}

// The same triangle in five formats, none of them naming a material. The glTF has white corner
// colours, which leave a white default unchanged.
TEST(VekconvColours, AMeshWithoutAMaterialIsWhiteFromEveryFormat) {
  const std::string ply_head =
      "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
      "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
  const std::pair<std::string, std::string> files[] = {
      {"t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
      {"t.stl",
       "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
       "endloop\nendfacet\nendsolid t\n"},
      {"t.ply", ply_head + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
      {"t.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
      {"t.gltf", GltfTriangles({{{-1, 0, 0}, {1, 1, 1}}})},
  };
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    const fs::path dir = FreshFolder();
    WriteText(dir / name, content);
    const RunResult r = Vekconv(dir, name, "t.gis");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Loaded got = Load(ReadBytes(dir / "t.gis"));
    ASSERT_EQ(got.triangles.size(), 1u);
    // 63 is the top of the palette's scale, so this is full white and not a light grey.
    EXPECT_EQ(got.triangles.begin()->rgb, (std::array<int, 3>{63, 63, 63}));
  }
}

TEST(VekconvColours, ATexturedQuadsTrianglesTakeTheirTexelsAndMissingFilesAreNamed) {
  const fs::path dir = FreshFolder();
  // Two texels: red on the left, blue on the right.
  ASSERT_EQ(std::system(("convert -size 1x1 xc:'#ff0000' xc:'#0000ff' +append '" +
                         (dir / "tex.png").string() + "'")
                            .c_str()),
            0);
  // The first material is white, so the texel's colour passes through unchanged. The second has a
  // green Kd, which can only show if the missing texture is passed over.
  WriteText(dir / "quad.mtl",
            "newmtl t\nKd 1 1 1\nmap_Kd tex.png\nnewmtl gone\nKd 0 1 0\n"
            "map_Kd gone.png\n");
  // The diagonal from (0,0) to (1,1) cuts the quad: the lower triangle's centre lies at u = 2/3
  // (blue), the upper one's at u = 1/3 (red). A third triangle names a missing texture and
  // keeps its Kd.
  WriteText(dir / "quad.obj",
            "mtllib quad.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 3 0 0\nv 4 0 0\nv 3 1 0\n"
            "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
            "usemtl t\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\nusemtl gone\nf 5/1 6/2 7/3\n");
  // A missing texture is a warning: the exit code stays 0 and standard error names the file.
  const RunResult r = Vekconv(dir, "quad.obj", "quad.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "vekconv: quad.obj: cannot find gone.png\n");
  const Loaded got = Load(ReadBytes(dir / "quad.gis"));
  ASSERT_EQ(got.triangles.size(), 3u);
  std::set<std::array<int, 3>> lower, upper;
  // The order of the triangles is not relied on; each is recognised by its shape and place in the
  // model.
  for (const Triangle& t : got.triangles) {
    // The lower triangle has two corners at its lowest y, the upper one a single corner.
    int x = 1000, low = 1000, at_low = 0;
    for (const Point& p : t.corners) {
      x = std::min(x, p[0]);
      low = std::min(low, p[1]);
    }
    // The lower triangle has (0, 0) and (1, 0) at its lowest y, which makes two. The upper one has
    // only (0, 0) there.
    for (const Point& p : t.corners) at_low += p[1] == low ? 1 : 0;
    const int across = at_low == 2 ? 1 : -1;
    // The third triangle starts at x = 3 of 4, about 74 after the fit, while both halves of the
    // quad start at 0.
    if (x > 50) {
      EXPECT_EQ(t.rgb, (std::array<int, 3>{0, 63, 0}));
    } else {
      (across > 0 ? lower : upper).insert(t.rgb);
    }
  }
  // A set with one member shows both that the triangle was found and that it has this colour
  // alone.
  EXPECT_EQ(lower, (std::set<std::array<int, 3>>{{0, 0, 63}}));
  EXPECT_EQ(upper, (std::set<std::array<int, 3>>{{63, 0, 0}}));
}

// The OBJ uses a material from a library that is not there. The converter has to name the library
// and still write the triangle; its colour is left unchecked.
TEST(VekconvColours, AnObjWithoutItsMaterialLibraryIsNamedAndStillConverts) {
  const fs::path dir = FreshFolder();
  WriteText(dir / "t.obj", "mtllib gone.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n");
  const RunResult r = Vekconv(dir, "t.obj", "t.gis");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "vekconv: t.obj: cannot find gone.mtl\n");
  EXPECT_EQ(Load(ReadBytes(dir / "t.gis")).triangles.size(), 1u);
}

// Writes one box in both conventions and expects the same corners from the two files without any
// option. A further run with --up y checks that the default for STL can be overridden.
TEST(VekconvUp, AZUpBoxFromStlStandsAsTheYUpObjBoxDoes) {
  // A box 1 wide, 3 tall and 2 deep: tall along Z in the STL, along Y in the OBJ.
  const auto box = [](bool z_up) {
    std::vector<std::array<double, 3>> p;
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the sides: i = 6 is x = 0, tall = 3, deep = 2, so (0, −2, 3)
      // for the STL and (0, 3, 2) for the OBJ. The minus sign makes the change a turn and not a
      // mirror image.
      const double x = i & 1, tall = (i & 2) ? 3 : 0, deep = (i & 4) ? 2 : 0;
      p.push_back(z_up ? std::array<double, 3>{x, -deep, tall}
                       : std::array<double, 3>{x, tall, deep});
    }
    return p;
  };
  // Indices from 0, as the STL loop needs them; the OBJ lines add one, since OBJ counts from 1.
  const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                            {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
  std::ostringstream stl, obj;
  stl << "solid box\n";
  const auto zp = box(true);
  for (const auto& f : faces) {
    stl << "facet normal 0 0 0\nouter loop\n";
    for (int k : f) stl << "vertex " << zp[k][0] << " " << zp[k][1] << " " << zp[k][2] << "\n";
    stl << "endloop\nendfacet\n";
  }
  stl << "endsolid box\n";
  for (const auto& p : box(false)) obj << "v " << p[0] << " " << p[1] << " " << p[2] << "\n";
  for (const auto& f : faces) obj << "f " << f[0] + 1 << " " << f[1] + 1 << " " << f[2] + 1 << "\n";
  const fs::path dir = FreshFolder();
  WriteText(dir / "box.stl", stl.str());
  WriteText(dir / "box.obj", obj.str());
  ASSERT_EQ(Vekconv(dir, "box.stl", "stl.gis").exit_code, 0);
  ASSERT_EQ(Vekconv(dir, "box.obj", "obj.gis").exit_code, 0);
  const Loaded from_stl = Load(ReadBytes(dir / "stl.gis"));
  const Loaded from_obj = Load(ReadBytes(dir / "obj.gis"));
  EXPECT_EQ(from_stl.corners, from_obj.corners);
  // Tall along the model's y: 0–99, with x a third of it.
  int low_y = 99, high_y = 0, high_x = 0;
  for (const Point& p : from_obj.corners) {
    low_y = std::min(low_y, p[1]);
    high_y = std::max(high_y, p[1]);
    high_x = std::max(high_x, p[0]);
  }
  // The height of 3 takes all 99 units, 33 to one, so the width of 1 covers 33, centred from 33 to
  // 66. That is why 70 is the limit for x.
  EXPECT_EQ(high_y - low_y, 99);
  EXPECT_LT(high_x, 70);
  // Given --up y, the same STL lies on its back.
  ASSERT_EQ(
      testsupport::RunProgram(VEKCONV_PROGRAM, dir, {}, "", {"--up", "y", "box.stl", "flat.gis"})
          .exit_code,
      0);
  // Lying down, the box has its long side along another axis, so its corners cannot be the same
  // set.
  EXPECT_NE(Load(ReadBytes(dir / "flat.gis")).corners, from_obj.corners);
}

}  // namespace

namespace {

// A concave outline shows whether polygons are cut along their shape. The triangles' areas are
// added without sign, so any that overlap or cover the hole raise the sum.
TEST(VekconvPolygons, AConcaveRingKeepsTheRingsArea) {
  // A ring of radii 1 and 0.7 as one polygon: the outer circle one way, a cut, the inner one
  // back. Its area, by the shoelace formula, scaled as the fit scales it (2 units to 99).
  std::vector<std::array<double, 2>> ring;
  const int n = 32;
  // The first point is repeated at the end, in both loops, so that each circle closes before the
  // cut. That makes 66 corners.
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    ring.push_back({std::cos(a), std::sin(a)});
  }
  for (int i = n; i >= 0; --i) {
    const double a = 2 * std::numbers::pi * i / n;
    // The inner circle runs backwards, so its area is subtracted in the sum below, and the cut is
    // passed once each way and cancels out.
    ring.push_back({0.7 * std::cos(a), 0.7 * std::sin(a)});
  }
  double area = 0;
  std::ostringstream obj;
  // The default of six digits would move the points a little away from the ones the area is
  // computed from.
  obj.precision(9);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& p = ring[i];
    const auto& q = ring[(i + 1) % ring.size()];
    // The remainder joins the last point to the first; without that step the outline would stay
    // open. The sum is about 1.59, close to π · (1 − 0.49).
    area += (p[0] * q[1] - q[0] * p[1]) / 2;
    obj << "v " << p[0] << " " << p[1] << " 0\n";
  }
  obj << "f";
  for (std::size_t i = 1; i <= ring.size(); ++i) obj << " " << i;
  obj << "\n";
  const fs::path dir = FreshFolder();
  WriteText(dir / "ring.obj", obj.str());
  ASSERT_EQ(Vekconv(dir, "ring.obj", "ring.gis").exit_code, 0);
  const Loaded got = Load(ReadBytes(dir / "ring.gis"));
  double covered = 0;
  for (const Triangle& t : got.triangles) {
    const Point& a = t.corners[0];
    const Point& b = t.corners[1];
    const Point& c = t.corners[2];
    // Dividing by 2.0 keeps the halves that whole-number division would cut off.
    covered += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2.0;
  }
  // A fan from one corner would cover the hole too: about twice as much.
  EXPECT_NEAR(covered, area * 49.5 * 49.5, 0.02 * area * 49.5 * 49.5);
}

}  // namespace

namespace {

// Face colours must win where a file has them, even though neighbouring faces share corners. Where
// only corners have colours, a face takes their mean.
TEST(VekconvColours, PlyFaceColoursElseTheMeanOfTheCorners) {
  // A tetrahedron whose four faces share their corners: red, green, blue and yellow faces, as
  // text and as binary; and one with corner colours only.
  const std::string head =
      "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
      "element face 4\nproperty list uchar int vertex_indices\nproperty uchar red\n"
      "property uchar green\nproperty uchar blue\nend_header\n";
  const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  std::ostringstream text;
  text << "ply\nformat ascii 1.0\n" << head;
  std::string binary = "ply\nformat binary_little_endian 1.0\n" + head;
  for (const auto& c : corners) {
    text << c[0] << " " << c[1] << " " << c[2] << "\n";
    // Twelve bytes of raw floats in the machine's order, which the header calls little-endian.
    binary.append(reinterpret_cast<const char*>(c), sizeof c);
  }
  for (int f = 0; f < 4; ++f) {
    text << "3 " << faces[f][0] << " " << faces[f][1] << " " << faces[f][2] << " " << colours[f][0]
         << " " << colours[f][1] << " " << colours[f][2] << "\n";
    // A binary face is one byte for the corner count, three 4-byte indices and three colour bytes,
    // 16 in all, in the order in which the header declares them.
    binary += '\3';
    binary.append(reinterpret_cast<const char*>(faces[f]), sizeof faces[f]);
    for (int c : colours[f]) binary += static_cast<char>(c);
  }
  const std::set<std::array<int, 3>> by_face = {{63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {63, 63, 0}};
  // Corner colours: red, green, blue and white corners; each face the mean of its three.
  std::ostringstream by_corner_file;
  by_corner_file << "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
                    "property float z\nproperty uchar red\nproperty uchar green\n"
                    "property uchar blue\nelement face 4\nproperty list uchar int vertex_indices\n"
                    "end_header\n0 0 0 255 0 0\n1 0 0 0 255 0\n0 1 0 0 0 255\n0 0 1 255 255 255\n";
  for (const auto& f : faces) by_corner_file << "3 " << f[0] << " " << f[1] << " " << f[2] << "\n";
  const double corner_rgb[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  std::set<std::array<int, 3>> by_corner;
  for (const auto& f : faces) {
    // The first face has a red, a blue and a green corner, so its mean is a third of each: 21 on
    // the palette's scale, a grey.
    double m[3] = {};
    for (int k : f)
      for (int a = 0; a < 3; ++a) m[a] += corner_rgb[k][a] / 3;
    by_corner.insert(NearestRgb(m[0], m[1], m[2]));
  }
  const struct {
    std::string name, content;
    std::set<std::array<int, 3>> colours;
  } cases[] = {{"text.ply", text.str(), by_face},
               {"binary.ply", binary, by_face},
               {"corners.ply", by_corner_file.str(), by_corner}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = FreshFolder();
    WriteText(dir / c.name, c.content);
    const RunResult r = Vekconv(dir, c.name, "t.gis");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::set<std::array<int, 3>> got;
    for (const Triangle& t : Load(ReadBytes(dir / "t.gis")).triangles) got.insert(t.rgb);
    EXPECT_EQ(got, c.colours);
  }
}

}  // namespace

namespace {

// The same tetrahedron goes in twice, and only the comment on the first line differs, so the size
// alone cannot be what decides.
TEST(VekconvScale, OnlyAFileThatSaysItIsOurExportKeepsTheExportsScale) {
  // A tetrahedron 3 cm across, centred: as small as an export, but from another program.
  const std::string body =
      "v -0.015 -0.015 -0.015\nv 0.015 -0.015 -0.015\nv 0 0.015 -0.015\n"
      "v 0 0 0.015\nf 1 2 3\nf 1 2 4\nf 2 3 4\nf 3 1 4\n";
  const fs::path dir = FreshFolder();
  WriteText(dir / "small.obj", "# a scan\n" + body);
  WriteText(dir / "ours.obj", "# Created by VEK\n" + body);
  const RunResult small = Vekconv(dir, "small.obj", "small.gis");
  ASSERT_EQ(small.exit_code, 0) << small.err;
  EXPECT_NE(small.out.find("; scaled to fit)"), std::string::npos) << small.out;
  int low = 99, high = 0;
  for (const Point& p : Load(ReadBytes(dir / "small.gis")).corners) {
    low = std::min(low, p[0]);
    high = std::max(high, p[0]);
  }
  // 0.03 is the largest extent, so it is stretched over the whole range from 0 to 99.
  EXPECT_EQ(high - low, 99);
  // The same points in a file with the export's mark: 0.015 / 0.0008 = 18.75 units from the
  // middle, so x runs from 31 to 69 as the export placed it.
  const RunResult ours = Vekconv(dir, "ours.obj", "ours.gis");
  ASSERT_EQ(ours.exit_code, 0) << ours.err;
  EXPECT_EQ(ours.out.find("scaled to fit"), std::string::npos) << ours.out;
  low = 99;
  high = 0;
  for (const Point& p : Load(ReadBytes(dir / "ours.gis")).corners) {
    low = std::min(low, p[0]);
    high = std::max(high, p[0]);
  }
  // 50 − 18.75 = 31.25 rounds to 31 and 50 + 18.75 = 68.75 to 69.
  EXPECT_EQ(low, 31);
  EXPECT_EQ(high, 69);
}

}  // namespace

namespace {

// Assimp's reading of a file, dumped as XML: each mesh's positions, normals and faces.
struct DumpedMesh {
  std::vector<std::array<double, 3>> positions, normals;
  // Indices into this mesh's own positions and normals, counted from 0. A point is a face with one
  // index.
  std::vector<std::vector<std::size_t>> faces;
};

// Walks through the dump with a small state machine: an opening tag sets what the number lines
// after it belong to, and any other tag ends that. It relies on tags and numbers standing on
// separate lines, and leaves dump.assxml in dir.
std::vector<DumpedMesh> AssimpDump(const fs::path& dir, const std::string& file) {
  const RunResult r =
      testsupport::RunProgram(ASSIMP_TOOL, dir, {}, "", {"dump", file, "dump.assxml"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  std::istringstream lines(ReadText(dir / "dump.assxml"));
  std::vector<DumpedMesh> meshes;
  std::string line;
  enum { kNone, kPositions, kNormals, kFace } in = kNone;
  while (std::getline(lines, line)) {
    if (line.find("<Mesh ") != std::string::npos) meshes.emplace_back();
    // Nothing is read before the first mesh, so back() below has one to return.
    if (meshes.empty()) continue;
    if (line.find("<Positions") != std::string::npos) {
      in = kPositions;
    } else if (line.find("<Normals") != std::string::npos) {
      in = kNormals;
    } else if (line.find("<Face ") != std::string::npos) {
      in = kFace;
      meshes.back().faces.emplace_back();
    } else if (line.find("</") != std::string::npos || line.find('<') != std::string::npos) {
      in = kNone;
    } else if (in == kPositions || in == kNormals) {
      std::istringstream v(line);
      std::array<double, 3> p{};
      // A line that does not give three numbers is skipped, so blank lines add no points.
      if (v >> p[0] >> p[1] >> p[2]) {
        (in == kPositions ? meshes.back().positions : meshes.back().normals).push_back(p);
      }
    } else if (in == kFace) {
      std::istringstream v(line);
      std::size_t i = 0;
      while (v >> i) meshes.back().faces.back().push_back(i);
    }
  }
  return meshes;
}

// Works out a normal from each triangle's winding and compares it with the one Assimp reports. As
// both sides of the box's triangles are written, a back side needs a normal that points the
// opposite way.
TEST(Vekconv, AssimpReadsEveryFacesNormalWithItsWindingFromObjAndStl) {
  for (const std::string file : {"box.obj", "box.stl"}) {
    SCOPED_TRACE(file);
    const fs::path dir = FreshFolder();
    WriteBox(dir / "box.gis");
    ASSERT_EQ(Vekconv(dir, "box.gis", file).exit_code, 0);
    int triangles = 0;
    for (const DumpedMesh& m : AssimpDump(dir, file)) {
      for (const auto& f : m.faces) {
        // Passes over the OBJ's lone point, which has no winding.
        if (f.size() != 3) continue;
        ++triangles;
        // Stops the test before a bad index could read past the arrays.
        ASSERT_TRUE(f[0] < m.positions.size() && f[1] < m.positions.size() &&
                    f[2] < m.positions.size() && f[2] < m.normals.size());
        const auto& a = m.positions[f[0]];
        const auto& b = m.positions[f[1]];
        const auto& c = m.positions[f[2]];
        const std::array<double, 3> u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const std::array<double, 3> v = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product of two edges, which points to the side from which the corners run
        // counter-clockwise. Its length is twice the triangle's area, hence the division below.
        const std::array<double, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                         u[0] * v[1] - u[1] * v[0]};
        const double length = std::hypot(n[0], n[1], n[2]);
        for (std::size_t k : f) {
          const auto& normal = m.normals[k];
          // For a unit normal this is the cosine of the angle between the two; 0.999 allows under
          // three degrees, and an opposite normal gives −1.
          EXPECT_GT((normal[0] * n[0] + normal[1] * n[1] + normal[2] * n[2]) / length, 0.999);
        }
      }
    }
    // Twelve triangles in both windings. The count also makes sure that the loops compared
    // something.
    EXPECT_EQ(triangles, 24);
  }
}

}  // namespace

namespace {

TEST(VekconvColours, AGltfsEmbeddedTextureGivesEachTriangleItsTexel) {
  const fs::path dir = FreshFolder();
  ASSERT_EQ(std::system(("convert -size 1x1 xc:'#ff0000' xc:'#0000ff' +append '" +
                         (dir / "tex.png").string() + "'")
                            .c_str()),
            0);
  const Bytes png = ReadBytes(dir / "tex.png");
  // Two triangles, x 0–1 and 2–3, their corners all at u = 1/4 (red) and u = 3/4 (blue).
  std::vector<std::uint8_t> data;
  // Six corners of 12 bytes make 72, and the six texture coordinates of 8 bytes after them 48: the
  // 120 bytes and the offset that the JSON below gives. There are no indices, so the corners form
  // triangles in the order written.
  PutFloats(data, {0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 2, 1, 0});
  PutFloats(data, {0.25f, 0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 0.5f, 0.75f, 0.5f});
  const std::string gltf =
      R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
      R"("images":[{"uri":"data:image/png;base64,)" +
      Base64(png) +
      R"("}],"textures":[{"source":0}],"materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],)"
      R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"material":0}]}],)"
      R"("buffers":[{"byteLength":120,"uri":"data:application/octet-stream;base64,)" +
      Base64(data) +
      R"("}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":72},{"buffer":0,"byteOffset":72,"byteLength":48}],)"
      R"("accessors":[{"bufferView":0,"componentType":5126,"count":6,"type":"VEC3","min":[0,0,0],"max":[3,1,0]},)"
      R"({"bufferView":1,"componentType":5126,"count":6,"type":"VEC2"}]})";
  WriteText(dir / "tex.gltf", gltf);
  const RunResult r = Vekconv(dir, "tex.gltf", "tex.gis");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The image is inside the file, so no warning about a missing one may appear.
  EXPECT_EQ(r.err, "");
  const std::map<int, std::array<int, 3>> colours =
      ColoursByPlace(Load(ReadBytes(dir / "tex.gis")));
  // x spans 0 to 3, 33 units to one, so the triangles start at 0 and 66 and the map's order is
  // red, then blue.
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours.begin()->second, (std::array<int, 3>{63, 0, 0}));
  EXPECT_EQ(colours.rbegin()->second, (std::array<int, 3>{0, 0, 63}));
}

}  // namespace
