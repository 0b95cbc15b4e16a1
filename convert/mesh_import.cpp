// The child's answer is the finished model (at most 255 points and triangles) with the summary
// and the notes, so the parent receives a few kilobytes whatever the file's size, and checks
// them as it would any file: counts within the tables, corners among the points.
#include "convert/mesh_import.h"

#include <algorithm>
#include <cmath>

#include "convert/declared_counts.h"
#include "convert/default_colours.h"
#include "convert/mesh_reader.h"
#include "convert/own_export.h"
#include "convert/rwx_reader.h"
#include "model/model_edit.h"

namespace convert {
namespace {

// The answer's longest string: a reason or note is a line, a file name at most a path.
constexpr std::size_t kMostText = 8192;
constexpr std::size_t kMostNotes = 64;
constexpr std::size_t kMostAnswer = 1 << 20;

// Z up to the model's Y up, right-handed: what stood on Z stands on Y.
void StandOnY(Mesh& mesh) {
  for (auto& p : mesh.points) p = {p[0], p[2], -p[1]};
}

class Writer {
 public:
  void Number(std::int64_t n) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  }
  void Text(const std::string& s) {
    const std::size_t n = std::min(s.size(), kMostText);
    Number(static_cast<std::int64_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  }
  std::vector<std::uint8_t> bytes;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Number(std::int64_t& n, std::int64_t low, std::int64_t high) {
    if (bytes_.size() - at_ < 8) return false;
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < 8; ++i) u |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += 8;
    n = static_cast<std::int64_t>(u);
    return n >= low && n <= high;
  }
  bool Text(std::string& s) {
    std::int64_t n = 0;
    if (!Number(n, 0, static_cast<std::int64_t>(kMostText)) ||
        bytes_.size() - at_ < static_cast<std::size_t>(n)) {
      return false;
    }
    s.assign(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

std::vector<std::uint8_t> Encode(const ImportOutcome& o) {
  Writer w;
  w.Number(o.read ? 1 : 0);
  w.Number(o.no_triangles ? 1 : 0);
  w.Text(o.reason);
  const std::size_t notes = std::min(o.notes.size(), kMostNotes);
  w.Number(static_cast<std::int64_t>(notes));
  for (std::size_t i = 0; i < notes; ++i) w.Text(o.notes[i]);
  const ImportSummary& s = o.summary;
  for (int n : {s.points, s.triangles, s.merged, s.simplified, s.dropped, s.unused_left_out,
                s.fitted ? 1 : 0}) {
    w.Number(n);
  }
  w.Number(o.model.PointCount);
  for (int i = 1; i <= o.model.PointCount; ++i) {
    const model::ModelPoint& p = o.model.PointTable[static_cast<std::size_t>(i)];
    for (int v : {p.x, p.y, p.z}) w.Number(v);
  }
  w.Number(o.model.TriangleCount);
  for (int j = 1; j <= o.model.TriangleCount; ++j) {
    const model::ModelTriangle& t = o.model.TriangleTable[static_cast<std::size_t>(j)];
    for (int v : {int{t.corner1}, int{t.corner2}, int{t.corner3}, int{t.colour}, int{t.red},
                  int{t.green}, int{t.blue}}) {
      w.Number(v);
    }
  }
  return w.bytes;
}

bool Decode(std::span<const std::uint8_t> bytes, ImportOutcome& o) {
  Reader r(bytes);
  std::int64_t n = 0;
  if (!r.Number(n, 0, 1)) return false;
  o.read = n == 1;
  if (!r.Number(n, 0, 1)) return false;
  o.no_triangles = n == 1;
  if (!r.Text(o.reason) || !r.Number(n, 0, static_cast<std::int64_t>(kMostNotes))) return false;
  o.notes.resize(static_cast<std::size_t>(n));
  for (std::string& note : o.notes)
    if (!r.Text(note)) return false;
  std::int64_t s[7];
  for (std::int64_t& v : s)
    if (!r.Number(v, 0, 1 << 30)) return false;
  o.summary = {static_cast<int>(s[0]),
               static_cast<int>(s[1]),
               static_cast<int>(s[2]),
               static_cast<int>(s[3]),
               static_cast<int>(s[4]),
               static_cast<int>(s[5]),
               s[6] != 0};
  std::int64_t points = 0;
  if (!r.Number(points, 0, model::kMaxPoints)) return false;
  // The counts are bounded to the tables above, so every append has its slot. A model left
  // half read is thrown away by the caller.
  o.model = model::Model{};
  for (int i = 1; i <= points; ++i) {
    std::int64_t v[3];
    for (std::int64_t& c : v)
      if (!r.Number(c, 0, 99)) return false;
    model::AppendPoint(o.model, {static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1]),
                                 static_cast<std::int16_t>(v[2])});
  }
  std::int64_t triangles = 0;
  if (!r.Number(triangles, 0, model::kMaxTriangles)) return false;
  for (int j = 1; j <= triangles; ++j) {
    std::int64_t v[7];
    for (std::size_t k = 0; k < 7; ++k) {
      if (!r.Number(v[k], k < 3 ? 1 : 0, k < 3 ? points : 255)) return false;
    }
    model::ModelTriangle t;
    t.corner1 = static_cast<std::uint16_t>(v[0]);
    t.corner2 = static_cast<std::uint16_t>(v[1]);
    t.corner3 = static_cast<std::uint16_t>(v[2]);
    t.colour = static_cast<std::uint8_t>(v[3]);
    t.red = static_cast<std::uint8_t>(v[4]);
    t.green = static_cast<std::uint8_t>(v[5]);
    t.blue = static_cast<std::uint8_t>(v[6]);
    model::AppendTriangle(o.model, t);
  }
  return r.AtEnd();
}

}  // namespace

ChildLimits DefaultReaderLimits(std::size_t file_size) {
  ChildLimits limits;
  limits.memory_bytes = (std::uint64_t{1} << 30) + 8 * std::uint64_t{file_size};
  limits.cpu_seconds = 60 + file_size / 1000000;
  return limits;
}

ImportOutcome ImportMesh(std::span<const std::uint8_t> bytes, const ImportOptions& options) {
  ImportOutcome o;
  Mesh mesh;
  if (!DeclaredCountsFit(bytes, options.extension, o.reason, options.folder)) return o;
  if (options.extension == ".rwx") {
    if (!ReadRwx(bytes, mesh, o.reason)) return o;
  } else if (!ReadWithAssimp(bytes, options.extension, options.folder, mesh, o.notes, o.reason)) {
    return o;
  }
  o.read = true;
  mesh.own_export = WrittenByOwnExport(bytes, options.extension);
  const bool z_up = options.up == UpAxis::kZ || (options.up == UpAxis::kAsTheFileSays &&
                                                 (mesh.z_up || options.extension == ".stl"));
  if (z_up) StandOnY(mesh);
  if (mesh.triangles.empty()) {
    o.no_triangles = true;
    return o;
  }
  if (!MeshToModel(mesh, DefaultColours(), o.model, o.summary, o.reason, options.most_triangles)) {
    o.read = false;
    return o;
  }
  // A reader that skipped every face it could not use, or faces that all fell away as lines or
  // repeats, would otherwise give an empty model.
  o.no_triangles = o.model.TriangleCount == 0;
  return o;
}

ImportOutcome ImportMeshInChild(std::span<const std::uint8_t> bytes, const ImportOptions& options,
                                const ChildLimits& limits, long* peak_kilobytes) {
  const ChildResult child =
      RunInLimitedChild(limits, kMostAnswer, [&]() { return Encode(ImportMesh(bytes, options)); });
  if (peak_kilobytes != nullptr) *peak_kilobytes = child.peak_kilobytes;
  ImportOutcome o;
  if (child.end == ChildEnd::kAnswered && Decode(child.answer, o)) return o;
  o = ImportOutcome{};
  o.reason = ChildEndText(child.end == ChildEnd::kAnswered ? ChildEnd::kFailed : child.end);
  return o;
}

}  // namespace convert
