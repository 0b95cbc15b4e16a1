// vekconv IN OUT: a model file out to OBJ, glTF binary, STL, PLY or a RenderWare script, or a
// mesh in any of those (and whatever else Assimp reads) to a model file with its view list.
// The file names' extensions say which way.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/default_colours.h"
#include "convert/mesh.h"
#include "convert/mesh_import.h"
#include "convert/mesh_to_model.h"
#include "convert/model_export.h"
#include "convert/replace_files.h"
#include "model/model_file.h"
#include "model/rwx_export.h"
#include "model/view_list.h"
#include "platform/dos_file.h"
#include "platform/file_tally.h"
#include "platform/folder_lock.h"
#include "platform/open_lock.h"
#include "platform/platform.h"
#include "platform/shown_text.h"

namespace {

// vekconv's lines go straight to the terminal, not through the DOS machine's console, with
// control bytes shown as the console shows them.
void WriteLine(const std::string& text) {
  std::cout << platform::ShownText(text) << '\n' << std::flush;
}

void ErrorLine(const std::string& text) {
  std::cout.flush();
  std::cerr << platform::ShownText(text) << '\n' << std::flush;
}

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

struct Options {
  convert::UpAxis up = convert::UpAxis::kAsTheFileSays;
  int most_triangles = 0;           // 0: the default
  std::uint64_t max_memory_mb = 0;  // 0: the reader's default limits
  std::uint64_t max_seconds = 0;
  bool force = false;  // write a model file even while a modeller has it open
};

int Fail(const std::string& text) {
  ErrorLine("vekconv: " + text);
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
  if (r.cut) {
    reason = name + " is larger than the " + std::to_string(platform::kMostFileBytes >> 20) +
             " MB vekconv reads";
    return false;
  }
  bytes = std::move(r.bytes);
  return true;
}

int ModelOut(const std::string& in, const std::string& out, const std::string& out_ext,
             const Options& options) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!ReadInput(in, bytes, reason)) return Fail(reason);
  // The modeller reads a short file on with filler bytes; here a short file is a damaged one.
  model::Model m;
  // Loading copies each triangle's colour out of the DAC (nothing here reads those copies), and
  // the DAC is the DOS machine's: a headless one is started for it.
  platform::Options headless;
  headless.headless = true;
  if (!platform::Start(headless, reason)) return Fail(reason);
  if (!platform::FileIsWhole(model::LoadModel(bytes, m))) {
    return Fail(in + " ends before the points and triangles its counts give");
  }
  const screen::Palette palette = convert::DefaultColours();

  if (out_ext == ".rwx") {
    const std::string text = model::RwxFileText(m, palette);
    if (!convert::ReplaceFiles({{out, {text.begin(), text.end()}}}, reason)) return Fail(reason);
    WriteLine("Wrote " + out + ": " + Count(m.PointCount, "point") + ", " +
              Count(m.TriangleCount, "triangle"));
    return 0;
  }

  convert::ExportFormat format = convert::ExportFormat::kObj;
  if (out_ext == ".glb") format = convert::ExportFormat::kGlb;
  if (out_ext == ".stl") format = convert::ExportFormat::kStl;
  if (out_ext == ".ply") format = convert::ExportFormat::kPly;
  convert::ExportSummary summary;
  // STL has no up axis of its own; 3-D printing and the desktop suites stand it on Z.
  const bool z_up =
      options.up == convert::UpAxis::kZ ||
      (options.up == convert::UpAxis::kAsTheFileSays && format == convert::ExportFormat::kStl);
  if (!convert::ExportModel(m, palette, format, z_up, out, summary, reason)) {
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
  WriteLine(line);
  return 0;
}

int ModelIn(const std::string& in, const std::string& in_ext, const std::string& out,
            const Options& options) {
  std::string reason;
  std::vector<std::uint8_t> bytes;
  if (!ReadInput(in, bytes, reason)) return Fail(reason);
  convert::ImportOptions import;
  import.extension = in_ext;
  const std::size_t in_slash = in.find_last_of('/');
  import.folder = in_slash == std::string::npos ? "" : in.substr(0, in_slash);
  import.up = options.up;
  import.most_triangles = options.most_triangles;
  convert::ChildLimits limits = convert::DefaultReaderLimits(bytes.size());
  if (options.max_memory_mb > 0) limits.memory_bytes = options.max_memory_mb << 20;
  if (options.max_seconds > 0) limits.cpu_seconds = options.max_seconds;
  // Assimp cannot be bounded from inside; our own RenderWare reader is, but the simplifier
  // after either takes time with the mesh's size, so every mesh is read in the limited child.
  const convert::ImportOutcome outcome = convert::ImportMeshInChild(bytes, import, limits);
  for (const std::string& note : outcome.notes) ErrorLine("vekconv: " + in + ": " + note);
  if (!outcome.read) return Fail(in + ": " + outcome.reason);
  if (outcome.no_triangles) return Fail(in + " holds no triangles");
  const model::Model& m = outcome.model;
  const convert::ImportSummary& summary = outcome.summary;
  const std::string base = WithoutExtension(out);
  const std::string view_list = base + ".img";
  const std::vector<std::uint8_t> model_bytes = model::ModelFileBytes(m);
  const std::vector<std::uint8_t> list_bytes = model::ViewListBytes(model::ViewPictures{});
  {
    // Under the folder's lock, as the modeller saves: no program sees the model without its view
    // list, or beside the export of another model of that name, which goes.
    const platform::FolderLock folder(out);
    if (const std::optional<platform::LockHolder> holder = platform::OpenLockHolder(out);
        holder && !options.force) {
      return Fail(out + " is open in vek (process " + std::to_string(holder->pid) +
                  (holder->host != platform::ThisProcess().host ? " on " + holder->host : "") +
                  "): nothing written; --force writes it anyway");
    }
    // The view list first: a model file is only ever in place with its list beside it.
    if (!convert::ReplaceFiles({{view_list, list_bytes}, {out, model_bytes}}, reason)) {
      return Fail(reason);
    }
    platform::RemoveFile(base + ".rwx");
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
  WriteLine(line);
  const std::size_t slash = base.find_last_of('/');
  const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
  if (name.size() > kModellerNameLength) {
    ErrorLine("vekconv: note: vek takes base names of at most 7 characters; \"" + name +
              "\" is longer");
  }
  return 0;
}

// The options, anywhere on the line before or after the two names.
bool ParseOptions(int argc, char** argv, Options& options, std::vector<std::string>& names,
                  std::string& reason) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      names.push_back(arg);
      continue;
    }
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    if (i + 1 >= argc) {
      reason = arg + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    std::uint64_t n = 0;
    const bool number = !value.empty() &&
                        value.find_first_not_of("0123456789") == std::string::npos &&
                        value.size() <= 9 && (n = std::stoull(value)) > 0;
    if (arg == "--up") {
      if (Lower(value) == "y") {
        options.up = convert::UpAxis::kY;
      } else if (Lower(value) == "z") {
        options.up = convert::UpAxis::kZ;
      } else {
        reason = "--up takes y or z, not \"" + value + "\"";
        return false;
      }
    } else if (arg == "--max-memory" && number) {
      options.max_memory_mb = n;
    } else if (arg == "--max-seconds" && number) {
      options.max_seconds = n;
    } else if (arg == "--max-triangles" && number && n <= 255) {
      options.most_triangles = static_cast<int>(n);
    } else if (arg == "--max-memory" || arg == "--max-seconds") {
      reason = arg + " takes a whole number greater than 0, not \"" + value + "\"";
      return false;
    } else if (arg == "--max-triangles") {
      reason = "--max-triangles takes a whole number from 1 to 255, not \"" + value + "\"";
      return false;
    } else {
      reason = "no option " + arg;
      return false;
    }
  }
  return true;
}

int Usage(const std::string& reason) {
  if (!reason.empty()) ErrorLine("vekconv: " + reason);
  ErrorLine(
      "usage: vekconv [--up y|z] [--max-triangles N] [--max-memory MB] [--max-seconds S] "
      "[--force] IN OUT");
  ErrorLine(
      "  IN.gis to OUT.obj, .glb, .stl, .ply or .rwx; or a mesh (.obj, .glb, "
      ".gltf, .stl, .ply, .3ds, .dae, .rwx, ...) to OUT.gis");
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> names;
  std::string reason;
  if (!ParseOptions(argc, argv, options, names, reason)) return Usage(reason);
  if (names.size() != 2) return Usage("");
  const std::string in = names[0];
  const std::string out = names[1];
  const std::string in_ext = Extension(in);
  const std::string out_ext = Extension(out);
  if (in_ext == ".gis" && out_ext != ".gis") {
    if (out_ext != ".obj" && out_ext != ".glb" && out_ext != ".stl" && out_ext != ".ply" &&
        out_ext != ".rwx") {
      return Fail("a model file converts to .obj, .glb, .stl, .ply or .rwx, not \"" + out_ext +
                  "\"");
    }
    return ModelOut(in, out, out_ext, options);
  }
  if (out_ext == ".gis" && in_ext != ".gis") return ModelIn(in, in_ext, out, options);
  return Fail("one of the two files must be a model file (.gis) and the other not");
}
