// The RWX layout is kept line for line, spaces included: real numbers with three decimals, point
// numbers right-aligned in three characters.
#include "model/save_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "model/model_check.h"
#include "model/model_file.h"
#include "platform/dos_file.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace model {
namespace {

std::string Real(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// Pads to three characters, so 7 becomes two spaces and a 7; a wider number would be written
// whole, not cut.
std::string Index(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", v);
  return text;
}

}  // namespace

std::string RwxFileText(const Model& model, const screen::Palette& default_palette) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += "\r\n";
  };
  line("# Image Created by VEK");
  line("ModelBegin");
  line("Scale 0.8 0.8 0.8");
  line("     ClumpBegin");
  // The counts the model file holds, so the two files always describe the same model.
  const std::vector<std::uint8_t> saved = ModelFileBytes(model);
  const int points = saved[0];
  // The triangle count follows the point count byte and three bytes per point: with 2 points it is
  // at offset 1 + 3 * 2 = 7.
  const int triangles = saved[static_cast<std::size_t>(1 + 3 * points)];
  for (int i = 1; i <= points; ++i) {
    const ModelPoint& p = model.PointTable[static_cast<std::size_t>(i)];
    // Depth is mirrored before centring: z = 0 gives 99 - 50 = 49, written 0.049, and z = 99 gives
    // -50, written -0.050.
    line("          Vertex " + Real((p.x - 50) / 1000.0) + " " + Real((p.y - 50) / 1000.0) + " " +
         Real((std::abs(p.z - 99) - 50) / 1000.0));
  }
  line("Texture NULL");
  line("          Surface .5 .1 .1");
  line("LightSampling Vertex");
  line("Opacity 1.0");
  for (int j = 1; j <= triangles; ++j) {
    const ModelTriangle& t = model.TriangleTable[static_cast<std::size_t>(j)];
    // The colour is looked up by index here; the triangle's own red, green and blue are not used.
    // A component of 63 is written as 1.000.
    const screen::PaletteEntry& c = default_palette[t.colour];
    line("          Color " + Real(c.red / 63.0) + " " + Real(c.green / 63.0) + " " +
         Real(c.blue / 63.0));
    // Corners 2, 3, 1 run the same way round as 1, 2, 3; the second line's 1, 3, 2 runs the other
    // way, so the face has a front on both sides.
    line("          Triangle " + Index(t.corner2) + " " + Index(t.corner3) + " " +
         Index(t.corner1));
    line("          Triangle " + Index(t.corner1) + " " + Index(t.corner3) + " " +
         Index(t.corner2));
    line("");
  }
  line("     ClumpEnd");
  line("ModelEnd");
  return out;
}

// Returns the name the files were written under, or nullopt when a signal ended the question and
// nothing was written.
std::optional<std::string> SaveDialog(const std::string& base_name, const Model& model,
                                      const screen::Palette& default_palette,
                                      const ViewPictures& pictures) {
  platform::ConsoleWrite("Enter the output base file name, i.e. without the 's.VEK' extension: ");
  std::string name;
  if (!platform::ConsoleReadLine(name)) {
    // A signal: the caller keeps the model in its recovery files instead.
    if (platform::EndSignal() != 0) {
      platform::ConsoleWriteLine("");
      return std::nullopt;
    }
    // No answer can come any more: save under the base name rather than lose the model.
    platform::ConsoleWriteLine("");
    // Window input that ends in mid-line leaves the characters typed so far in name; clearing them
    // makes the base name apply below.
    name.clear();
  }
  // The window console stops at 255 characters by itself, but a line from the terminal can be
  // longer.
  if (name.size() > 255) name.resize(255);
  if (name.empty()) name = base_name;
  // Triangles are dropped from a copy, so the caller's model stays as it was and both files come
  // from the same checked data.
  Model checked = model;
  for (const DroppedTriangle& d : DropUnsoundTriangles(checked)) {
    platform::ConsoleWriteLine(DroppedTriangleLine(d, checked.PointCount));
  }
  platform::ReplaceFileOrStop(name + ".gis", ModelFileBytes(checked));
  screen::SetTextMode();
  platform::ReplaceFileOrStop(name + ".rwx", RwxFileText(checked, default_palette));
  // The view list is written only under a new name, so the pictures go along with the renamed
  // model.
  if (!platform::SameDosName(name, base_name)) {
    platform::ReplaceFileOrStop(name + ".img", ViewListBytes(pictures));
  }
  return name;
}

// For "car" the recovery files are car.rec.gis and car.rec.rwx.
std::string RecoveryBaseName(const std::string& base_name) {
  return base_name + ".rec";
}

// Returns 0 or the first error instead of stopping the program; if the model file fails, the
// export is not tried.
int WriteRecoveryFiles(const std::string& base_name, const Model& model,
                       const screen::Palette& default_palette) {
  Model checked = model;
  DropUnsoundTriangles(checked);
  const std::string name = RecoveryBaseName(base_name);
  const std::vector<std::uint8_t> bytes = ModelFileBytes(checked);
  const int error = platform::ReplaceFile(name + ".gis", bytes);
  if (error != 0) return error;
  const std::string rwx = RwxFileText(checked, default_palette);
  return platform::ReplaceFile(
      name + ".rwx", std::span(reinterpret_cast<const std::uint8_t*>(rwx.data()), rwx.size()));
}

void RemoveRecoveryFiles(const std::string& base_name) {
  const std::string name = RecoveryBaseName(base_name);
  platform::RemoveFile(name + ".gis");
  platform::RemoveFile(name + ".rwx");
}

}  // namespace model
