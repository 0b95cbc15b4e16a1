// vekconv IN OUT: a model file out to OBJ, glTF binary, STL, PLY or a RenderWare script, or a
// mesh in any of those (and whatever else Assimp reads) to a model file with its view list.
// The file names' extensions say which way.
#include <string>
#include <string_view>

#include "convert/default_colours.h"
#include "convert/mesh.h"
#include "convert/mesh_reader.h"
#include "convert/mesh_to_model.h"
#include "convert/model_export.h"
#include "convert/replace_files.h"
#include "convert/rwx_reader.h"
#include "model/model_file.h"
#include "model/rwx_export.h"
#include "model/view_list.h"
#include "platform/dos_file.h"
#include "platform/file_tally.h"
#include "platform/platform.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// The modeller keeps the first 7 characters of the base name it is given.
constexpr std::size_t kModellerNameLength = 7;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// ".obj" for "Cube.OBJ"; "" without one.
std::string Extension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(path.substr(dot));
}

std::string WithoutExtension(const std::string& path) {
  return path.substr(0, path.size() - Extension(path).size());
}

// "1 point", "2 points".
std::string Count(long long n, const std::string& noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

int Fail(const std::string& text) {
  platform::ConsoleErrorLine("vekconv: " + text);
  return kFailed;
}

bool ReadInput(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& reason) {
  platform::ReadResult r = platform::ReadFile(name);
  if (r.dos_error != 0) {
    reason = "cannot read " + name + ": " + std::string(platform::DosErrorText(r.dos_error));
    return false;
  }
  if (r.bytes.empty()) {
    reason = name + " is empty";
    return false;
  }
  bytes = std::move(r.bytes);
  return true;
}

// A binary STL is an 80-byte header, a triangle count and 50 bytes a triangle. Assimp takes a
// file whose count disagrees with its size for a text STL and fails with a puzzling message, so
// the count is checked here first. A text STL has no zero bytes in its first 84.
bool BinaryStlCountFits(const std::vector<std::uint8_t>& bytes, std::string& reason) {
  if (bytes.size() < 84) return true;
  bool binary = false;
  for (std::size_t i = 0; i < 84; ++i) binary = binary || bytes[i] == 0;
  if (!binary) return true;
  const std::uint64_t count =
      bytes[80] | (bytes[81] << 8) | (bytes[82] << 16) | (std::uint64_t{bytes[83]} << 24);
  if (84 + 50 * count == bytes.size()) return true;
  reason = "the binary STL's header gives " + Count(static_cast<long long>(count), "triangle") +
           ", but the file holds " + std::to_string((bytes.size() - 84) / 50) +
           (((bytes.size() - 84) % 50) != 0 ? " and part of another" : "");
  return false;
}

int ModelOut(const std::string& in, const std::string& out, const std::string& out_ext) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadInput(in, bytes, reason)) return Fail(reason);
  // The modeller reads a short file on with filler bytes; here a short file is a damaged one.
  model::Model m;
  if (!platform::FileIsWhole(model::LoadModel(bytes, m))) {
    return Fail(in + " ends before the points and triangles its counts give");
  }
  const screen::Palette palette = convert::DefaultColours();

  if (out_ext == ".rwx") {
    const std::string text = model::RwxFileText(m, palette);
    if (!convert::ReplaceFiles({{out, {text.begin(), text.end()}}}, reason)) return Fail(reason);
    platform::ConsoleWriteLine("Wrote " + out + ": " + Count(m.PointCount, "point") + ", " +
                               Count(m.TriangleCount, "triangle"));
    return 0;
  }

  convert::ExportFormat format = convert::ExportFormat::kObj;
  if (out_ext == ".glb") format = convert::ExportFormat::kGlb;
  if (out_ext == ".stl") format = convert::ExportFormat::kStl;
  if (out_ext == ".ply") format = convert::ExportFormat::kPly;
  convert::ExportSummary summary;
  if (!convert::ExportModel(m, palette, format, out, summary, reason)) {
    return Fail(reason);
  }
  std::string files = summary.files[0];
  for (std::size_t i = 1; i < summary.files.size(); ++i) files += " and " + summary.files[i];
  std::string line = "Wrote " + files + ": " + Count(summary.points, "point") + ", " +
                     Count(summary.triangles, "triangle") + " as " + Count(summary.faces, "face") +
                     ", " + std::to_string(summary.colours) +
                     (summary.colours == 1 ? " colour" : " colours");
  if (summary.loose_left_out > 0) {
    line += "; " + Count(summary.loose_left_out, "point") +
            " in no triangle left out (the format has no points)";
  }
  if (summary.missing_corner > 0) {
    line += "; " + Count(summary.missing_corner, "triangle") + " naming a missing point left out";
  }
  platform::ConsoleWriteLine(line);
  return 0;
}

int ModelIn(const std::string& in, const std::string& in_ext, const std::string& out) {
  convert::Mesh mesh;
  std::string reason;
  std::vector<std::uint8_t> bytes;
  if (!ReadInput(in, bytes, reason)) return Fail(reason);
  if (in_ext == ".rwx") {
    if (!convert::ReadRwx(bytes, mesh, reason)) return Fail(in + ": " + reason);
  } else {
    // Assimp reads the file itself; the bytes read here only refuse what it would mishandle.
    if (in_ext == ".stl" && !BinaryStlCountFits(bytes, reason)) return Fail(in + ": " + reason);
    const std::string path = platform::ResolveFileName(in).value_or(in);
    if (!convert::ReadWithAssimp(path, mesh, reason)) return Fail(in + ": " + reason);
  }
  // A reader that skipped every face it could not use would otherwise give an empty model.
  if (mesh.triangles.empty()) return Fail(in + " holds no triangles");
  model::Model m;
  convert::ImportSummary summary;
  if (!convert::MeshToModel(mesh, convert::DefaultColours(), m, summary, reason)) {
    return Fail(in + ": " + reason);
  }
  const std::string base = WithoutExtension(out);
  const std::string view_list = base + ".img";
  const std::vector<std::uint8_t> model_bytes = model::ModelFileBytes(m);
  const std::vector<std::uint8_t> list_bytes = model::ViewListBytes(model::ViewPictures{});
  // The view list first: a model file is only ever in place with its list beside it.
  if (!convert::ReplaceFiles({{view_list, list_bytes}, {out, model_bytes}}, reason)) {
    return Fail(reason);
  }
  std::string line = "Wrote " + out + " and " + view_list + ": " + Count(summary.points, "point") +
                     ", " + Count(summary.triangles, "triangle") + " (" +
                     Count(summary.merged, "point") + " merged, " +
                     Count(summary.simplified, "triangle") + " simplified away, " +
                     std::to_string(summary.dropped) + " dropped";
  if (summary.unused_left_out > 0) {
    line += ", " + Count(summary.unused_left_out, "unused point") + " left out";
  }
  line += summary.fitted ? "; scaled to fit)" : ")";
  platform::ConsoleWriteLine(line);
  const std::size_t slash = base.find_last_of('/');
  const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
  if (name.size() > kModellerNameLength) {
    platform::ConsoleErrorLine("vekconv: note: vek takes base names of at most 7 characters; \"" +
                               name + "\" is longer");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    platform::ConsoleErrorLine("usage: vekconv IN OUT");
    platform::ConsoleErrorLine(
        "  IN.gis to OUT.obj, .glb, .stl, .ply or .rwx; or a mesh (.obj, .glb, "
        ".gltf, .stl, .ply, .3ds, .dae, .rwx, ...) to OUT.gis");
    return kUsage;
  }
  const std::string in = argv[1];
  const std::string out = argv[2];
  const std::string in_ext = Extension(in);
  const std::string out_ext = Extension(out);
  if (in_ext == ".gis" && out_ext != ".gis") {
    if (out_ext != ".obj" && out_ext != ".glb" && out_ext != ".stl" && out_ext != ".ply" &&
        out_ext != ".rwx") {
      return Fail("a model file converts to .obj, .glb, .stl, .ply or .rwx, not \"" + out_ext +
                  "\"");
    }
    return ModelOut(in, out, out_ext);
  }
  if (out_ext == ".gis" && in_ext != ".gis") return ModelIn(in, in_ext, out);
  return Fail("one of the two files must be a model file (.gis) and the other not");
}
