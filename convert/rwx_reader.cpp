// RenderWare scripts are line-based: a keyword (any case) and its numbers, "#" to the end of the
// line a comment. Vertex numbers count from 1 within the clump that holds them; a clump starts
// with the colour and transform of the one around it and gives them back at its end.
#include "convert/rwx_reader.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "convert/ear_clipping.h"

namespace convert {
namespace {

// Column vectors: a point p becomes m·p; m[row][column].
using Matrix = std::array<std::array<double, 4>, 4>;

constexpr Matrix Identity() {
  Matrix m{};
  for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1.0;
  return m;
}

// With column vectors the product a·b moves a point by b first and by a second. r must start at
// zero because the sums gather in it.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j)
      for (std::size_t k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

// One level of the nesting. The faces of a clump look up their corners in its vertices and take
// its colour, while the points themselves live in the mesh and outlast the clump.
struct Clump {
  Matrix transform = Identity();
  Colour colour;
  // The clump's own vertices (not those of the clumps inside it), as indices in Mesh::points.
  std::vector<std::uint32_t> vertices;
  std::size_t line = 0;  // where it began, for an unclosed clump
};

// Only A to Z are folded, without the locale, so "CLUMPEND" matches "ClumpEnd" under any language
// setting.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Carries the state of a script from statement to statement: the stack of open clumps, the saved
// transforms and whether a prototype is being skipped. The last clump on the stack is the current
// one, which the geometry, colour and transform statements use or change. ReadRwx calls Statement
// for each line that has words, stops at the first false, and calls Finish once at the end to
// catch blocks left open.
class Reader {
 public:
  explicit Reader(Mesh& mesh) : mesh_(mesh) {}

  // Needs at least one word. A keyword it does not know returns true, so only malformed statements
  // of the known kinds stop the reading.
  bool Statement(const std::vector<std::string_view>& words, std::size_t line,
                 std::string& reason) {
    line_ = line;
    const std::string_view key = words[0];
    // Until ProtoEnd nothing else is looked at, so clumps and vertices inside a prototype change
    // neither the stack nor the mesh.
    if (in_proto_) {
      if (SameWord(key, "ProtoEnd")) in_proto_ = false;
      return true;
    }
    if (SameWord(key, "ProtoBegin")) {
      // A prototype is only a definition; its geometry appears where it is instanced, which
      // this reader does not follow.
      in_proto_ = true;
      return true;
    }
    if (SameWord(key, "ClumpBegin")) {
      Clump inner;
      // Transform and colour are copied but the vertex list starts empty, which makes numbering
      // begin again at 1. Changes made inside therefore never reach the outer clump.
      inner.transform = clumps_.back().transform;
      inner.colour = clumps_.back().colour;
      inner.line = line;
      clumps_.push_back(std::move(inner));
      return true;
    }
    if (SameWord(key, "ClumpEnd")) {
      // The outermost entry must stay, since every other statement relies on clumps_.back() being
      // there.
      if (clumps_.size() < 2) return Fail("ClumpEnd without ClumpBegin", reason);
      clumps_.pop_back();
      return true;
    }
    if (SameWord(key, "TransformBegin")) {
      // Only the transform is kept; a Color given between TransformBegin and TransformEnd stays in
      // force afterwards.
      saved_transforms_.push_back(clumps_.back().transform);
      return true;
    }
    if (SameWord(key, "TransformEnd")) {
      if (saved_transforms_.empty()) return Fail("TransformEnd without TransformBegin", reason);
      clumps_.back().transform = saved_transforms_.back();
      saved_transforms_.pop_back();
      return true;
    }
    if (SameWord(key, "Vertex")) return Vertex(words, reason);
    if (SameWord(key, "Triangle")) return Face(words, 3, 1, reason);
    if (SameWord(key, "Quad")) return Face(words, 4, 1, reason);
    if (SameWord(key, "Polygon")) return PolygonFace(words, reason);
    if (SameWord(key, "Color")) return SetColour(words, reason);
    if (SameWord(key, "Scale")) return Scale(words, reason);
    if (SameWord(key, "Translate")) return Translate(words, reason);
    if (SameWord(key, "Rotate")) return Rotate(words, reason);
    if (SameWord(key, "Transform")) return Transform(words, reason);
    if (SameWord(key, "Identity")) {
      clumps_.back().transform = Identity();
      return true;
    }
    // Materials, textures, lighting, model begin and end: nothing a model keeps.
    return true;
  }

  bool Finish(std::string& reason) {
    if (in_proto_) return Fail("ProtoBegin without ProtoEnd", reason);
    if (clumps_.size() > 1) {
      // Makes the message name the line of the innermost open ClumpBegin instead of the script's
      // last line.
      line_ = clumps_.back().line;
      return Fail("ClumpBegin without ClumpEnd", reason);
    }
    return true;
  }

 private:
  // The result is false every time, so a caller can report and leave in one return.
  bool Fail(const std::string& what, std::string& reason) const {
    reason = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  // The numbers words[first]…words[first + count − 1], all finite.
  bool Numbers(const std::vector<std::string_view>& words, std::size_t first, std::size_t count,
               double* out, std::string& reason) const {
    // Words beyond those needed are ignored, so extra values after a vertex's three coordinates do
    // no harm.
    if (words.size() < first + count) {
      return Fail(std::string(words[0]) + " needs " + std::to_string(count) + " numbers", reason);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view w = words[first + i];
      const char* end = w.data() + w.size();
      const auto [ptr, ec] = std::from_chars(w.data(), end, out[i]);
      // from_chars also accepts "inf" and "nan", which the last test turns away. The comparison
      // with end refuses a number with something stuck to it, as in "1.5x".
      if (ec != std::errc() || ptr != end || !std::isfinite(out[i])) {
        return Fail("\"" + std::string(w) + "\" is not a number", reason);
      }
    }
    return true;
  }

  // Vertex number words[at] of the current clump, as an index into Mesh::points.
  bool VertexIndex(std::string_view w, std::uint32_t& index, std::string& reason) const {
    const std::vector<std::uint32_t>& own = clumps_.back().vertices;
    const std::size_t in_clump = own.size();
    long long n = 0;
    const char* end = w.data() + w.size();
    const auto [ptr, ec] = std::from_chars(w.data(), end, n);
    if (ec != std::errc() || ptr != end) {
      return Fail("\"" + std::string(w) + "\" is not a vertex number", reason);
    }
    // The test for n < 1 comes first, so a negative number is never cast to unsigned, where it
    // would look huge.
    if (n < 1 || static_cast<unsigned long long>(n) > in_clump) {
      return Fail("vertex " + std::string(w) + " is not one of the clump's " +
                      std::to_string(in_clump) + " vertices",
                  reason);
    }
    // If the outer clump made points 0 to 2 and this one then made 3 and 4, its vertex 1 is point
    // 3.
    index = own[static_cast<std::size_t>(n) - 1];
    return true;
  }

  bool Vertex(const std::vector<std::string_view>& words, std::string& reason) {
    double v[3];
    if (!Numbers(words, 1, 3, v, reason)) return false;
    // Points are indexed with 32 bits, so the index pushed below has to fit.
    if (mesh_.points.size() >= 0xFFFFFFFFu) return Fail("too many vertices", reason);
    const Matrix& m = clumps_.back().transform;
    std::array<double, 3> p{};
    // The bottom row of the matrix is not used: there is no division by a fourth coordinate.
    for (std::size_t r = 0; r < 3; ++r)
      p[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2] + m[r][3];
    // Finite numbers can still overflow when multiplied: 1e308 under a scale of 10 is infinite.
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
      return Fail("the transform takes the vertex out of range", reason);
    }
    // Taken before the point is added, the size is the index the point is about to get.
    clumps_.back().vertices.push_back(static_cast<std::uint32_t>(mesh_.points.size()));
    mesh_.points.push_back(p);
    return true;
  }

  // Corners words[first]…words[first + count − 1], as triangles: a fan where the polygon is
  // convex, its ears cut where it is not.
  bool Fan(const std::vector<std::string_view>& words, std::size_t first, std::size_t count,
           std::string& reason) {
    // Both callers have checked count against the words on the line, so it cannot ask for more
    // memory than the line's own length warrants, nor read past the words.
    std::vector<std::uint32_t> corners(count);
    std::vector<std::array<double, 3>> places(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (!VertexIndex(words[first + i], corners[i], reason)) return false;
      places[i] = mesh_.points[corners[i]];
    }
    // CutPolygon answers with positions in places, not mesh indices. For "Quad 5 6 7 8" a triple
    // 0, 2, 3 means the clump's vertices 5, 7 and 8, which corners turns into mesh points.
    for (const auto& t : CutPolygon(places)) {
      // The colour is copied into the triangle, so a later Color affects only the faces after it.
      mesh_.triangles.push_back(
          {{corners[t[0]], corners[t[1]], corners[t[2]]}, clumps_.back().colour});
    }
    return true;
  }

  bool Face(const std::vector<std::string_view>& words, std::size_t count, std::size_t first,
            std::string& reason) {
    if (words.size() < first + count) {
      return Fail(std::string(words[0]) + " needs " + std::to_string(count) + " vertex numbers",
                  reason);
    }
    return Fan(words, first, count, reason);
  }

  bool PolygonFace(const std::vector<std::string_view>& words, std::string& reason) {
    if (words.size() < 2) return Fail("Polygon needs its vertex count", reason);
    long long n = 0;
    const std::string_view w = words[1];
    const auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
    if (ec != std::errc() || ptr != w.data() + w.size() || n < 3) {
      return Fail("Polygon needs a vertex count of 3 or more", reason);
    }
    // The subtraction cannot wrap, as at least two words were found above. "Polygon 5 1 2 3 4" has
    // 6 words, leaving 4 for 5 corners, and is refused; words past the count are ignored.
    if (static_cast<unsigned long long>(n) > words.size() - 2) {
      return Fail(
          "Polygon of " + std::string(w) + " vertices gives " + std::to_string(words.size() - 2),
          reason);
    }
    return Fan(words, 2, static_cast<std::size_t>(n), reason);
  }

  bool SetColour(const std::vector<std::string_view>& words, std::string& reason) {
    double c[3];
    if (!Numbers(words, 1, 3, c, reason)) return false;
    // Values out of range are clamped rather than refused: 1.5 becomes 1 and −0.2 becomes 0.
    for (double& v : c) v = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
    clumps_.back().colour = {c[0], c[1], c[2]};
    return true;
  }

  // The new matrix goes on the right, so the latest statement acts on a point first. After
  // "Translate 10 0 0" and "Scale 2 2 2", the vertex 1 0 0 is scaled to 2 and then moved to 12;
  // the other order would give 22.
  void Apply(const Matrix& m) { clumps_.back().transform = Multiply(clumps_.back().transform, m); }

  bool Scale(const std::vector<std::string_view>& words, std::string& reason) {
    double s[3];
    if (!Numbers(words, 1, 3, s, reason)) return false;
    Matrix m = Identity();
    for (std::size_t i = 0; i < 3; ++i) m[i][i] = s[i];
    Apply(m);
    return true;
  }

  bool Translate(const std::vector<std::string_view>& words, std::string& reason) {
    double t[3];
    if (!Numbers(words, 1, 3, t, reason)) return false;
    Matrix m = Identity();
    // The fourth column is what Vertex adds unmultiplied, hence the place for a shift.
    for (std::size_t i = 0; i < 3; ++i) m[i][3] = t[i];
    Apply(m);
    return true;
  }

  // Rotate X Y Z ANGLE: about the axis (X, Y, Z) by ANGLE degrees, counter-clockwise.
  bool Rotate(const std::vector<std::string_view>& words, std::string& reason) {
    double a[4];
    if (!Numbers(words, 1, 4, a, reason)) return false;
    const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // Written as a negation so that a NaN length would be caught too. The statement still counts
    // as good, and the transform stays as it was.
    if (!(length > 0.0) || !std::isfinite(length)) return true;  // no axis: no turn
    // The formula below holds only for an axis of length 1; without this step the turn would also
    // stretch the points.
    const double x = a[0] / length, y = a[1] / length, z = a[2] / length;
    const double rad = a[3] * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad), t = 1.0 - c;
    Matrix m = Identity();
    // The usual axis and angle matrix. About Z by 90 degrees c is 0 and s is 1, so the point (1,
    // 0, 0) goes to (0, 1, 0).
    m[0] = {t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0.0};
    m[1] = {t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0.0};
    m[2] = {t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0.0};
    Apply(m);
    return true;
  }

  // Transform with 16 numbers replaces the transform; they are given column by column, the
  // translation in the 13th to 15th.
  bool Transform(const std::vector<std::string_view>& words, std::string& reason) {
    double v[16];
    if (!Numbers(words, 1, 16, v, reason)) return false;
    Matrix m{};
    // The 13th number, v[12], has col 3 and row 0 and so lands in m[0][3], the shift along X.
    for (std::size_t col = 0; col < 4; ++col)
      for (std::size_t row = 0; row < 4; ++row) m[row][col] = v[col * 4 + row];
    // Replaces instead of going through Apply, so whatever was inherited from the surrounding
    // clumps is dropped as well.
    clumps_.back().transform = m;
    return true;
  }

  // Borrowed from the caller, so the mesh must outlive the reader.
  Mesh& mesh_;
  // The outermost entry stands for the model outside every clump.
  std::vector<Clump> clumps_{Clump{}};
  std::vector<Matrix> saved_transforms_;
  bool in_proto_ = false;
  // The line Fail puts in its message; Statement sets it before anything can fail.
  std::size_t line_ = 0;
};

}  // namespace

// Splits the script into lines and words and hands them to a Reader. The mesh is emptied first and
// filled as the lines go by, so after a failure it holds the part read up to there.
bool ReadRwx(std::span<const std::uint8_t> bytes, Mesh& mesh, std::string& reason) {
  mesh = Mesh{};
  Reader reader(mesh);
  // Declared outside the loop to reuse its storage; the words are views into bytes, so nothing is
  // copied.
  std::vector<std::string_view> words;
  std::size_t line = 1;
  std::size_t pos = 0;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  while (pos < text.size()) {
    // A line ends at CR, LF or CR LF.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view body = text.substr(pos, end - pos);
    if (const std::size_t hash = body.find('#'); hash != std::string_view::npos) {
      body = body.substr(0, hash);
    }
    words.clear();
    std::size_t at = 0;
    while (at < body.size()) {
      const std::size_t start = body.find_first_not_of(" \t\f\v", at);
      if (start == std::string_view::npos) break;
      std::size_t stop = body.find_first_of(" \t\f\v", start);
      if (stop == std::string_view::npos) stop = body.size();
      words.push_back(body.substr(start, stop - start));
      at = stop;
    }
    // Blank and comment lines stop here, which keeps Statement's words[0] valid, but they are
    // still counted below.
    if (!words.empty() && !reader.Statement(words, line, reason)) return false;
    pos = end;
    // pos stands on the line's end mark. CR LF passes both tests and counts as one line, while two
    // LFs count as two, so the numbers in messages match an editor's.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;  // alone, or after its CR
    ++line;
  }
  return reader.Finish(reason);
}

}  // namespace convert
