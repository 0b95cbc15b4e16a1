// The data is walked element by element, property by property, every value read as a number:
// words in a text file, values of their own size and byte order in a binary one. A colour of an
// integer type is on its type's scale (0…255 for "uchar"), one of a float type already 0…1.
#include "convert/ply_face_colours.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "convert/ply_header.h"

namespace convert {
namespace {

// Finds a colour for each PLY face by reading everything stored ahead of it, since the data holds
// no offsets to jump to. ReadPlyFaceColours parses the header, gives up early if no face property
// is called "red", then starts a Values at the header's body offset. Values keeps one position
// that moves forward with every value read, so even unwanted properties must be read, in header
// order, to stay in step. The walk ends after the first face element.
class Values {
 public:
  Values(std::span<const std::uint8_t> bytes, std::size_t at, const std::string& format)
      : bytes_(bytes), at_(at), text_(format == "ascii"), big_(format == "binary_big_endian") {}

  // The next value of the type; false at the end of the data or on a word that is no number.
  bool Next(const std::string& type, std::uint64_t size, double& value) {
    // Text values take neither size nor type into account; a word is a word whatever the header
    // declared.
    if (text_) return NextWord(value);
    if (size == 0 || bytes_.size() - at_ < size) return false;
    std::uint8_t raw[8] = {};
    // Big-endian bytes are reversed here, so raw has the lowest byte first, the order the copies
    // below expect on a little-endian machine.
    for (std::uint64_t i = 0; i < size; ++i) raw[i] = bytes_[at_ + (big_ ? size - 1 - i : i)];
    at_ += size;
    if (type == "float" || type == "float32") {
      float f = 0;
      std::memcpy(&f, raw, 4);
      value = f;
    } else if (type == "double" || type == "float64") {
      std::memcpy(&value, raw, 8);
    } else {
      std::uint64_t u = 0;
      std::memcpy(&u, raw, size);
      const bool is_signed = type == "char" || type == "int8" || type == "short" ||
                             type == "int16" || type == "int" || type == "int32";
      // A set top bit means a negative value, so the bits above it are filled with ones: an int8
      // byte 0xFF becomes −1, not 255. The size test keeps the shift below 64, which would be
      // undefined.
      if (is_signed && size < 8 && (u >> (8 * size - 1)) != 0) {
        value =
            static_cast<double>(static_cast<std::int64_t>(u | (~std::uint64_t{0} << (8 * size))));
      } else {
        value = static_cast<double>(u);
      }
    }
    return true;
  }

 private:
  bool NextWord(double& value) {
    while (at_ < bytes_.size() && std::strchr(" \t\r\n", bytes_[at_]) != nullptr) ++at_;
    std::size_t end = at_;
    while (end < bytes_.size() && std::strchr(" \t\r\n", bytes_[end]) == nullptr) ++end;
    if (end == at_) return false;
    const char* first = reinterpret_cast<const char*>(bytes_.data() + at_);
    const char* last = reinterpret_cast<const char*>(bytes_.data() + end);
    at_ = end;
    const auto [stop, error] = std::from_chars(first, last, value);
    // The whole word must be used up, so "12x" fails rather than reading as 12.
    return error == std::errc() && stop == last;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_;
  bool text_;
  bool big_;
};

double Scale(const std::string& type) {
  if (type == "float" || type == "float32" || type == "double" || type == "float64") return 1.0;
  if (type == "ushort" || type == "uint16" || type == "short" || type == "int16") return 65535.0;
  return 255.0;
}

}  // namespace

bool ReadPlyFaceColours(std::span<const std::uint8_t> bytes, PlyFaces& faces) {
  // A failure midway leaves the faces read so far in place, so the result counts only when true is
  // returned.
  faces = PlyFaces{};
  if (!LooksLikePly(bytes)) return false;
  PlyHeader header;
  std::string reason;
  if (!ReadPlyHeader(bytes, header, reason)) return false;
  bool coloured = false;
  for (const PlyElement& e : header.elements) {
    if (e.name != "face") continue;
    for (const PlyProperty& p : e.properties) coloured = coloured || p.name == "red";
  }
  if (!coloured) return false;

  Values values(bytes, header.body, header.format);
  for (const PlyElement& e : header.elements) {
    const bool face = e.name == "face";
    for (std::uint64_t i = 0; i < e.count; ++i) {
      Colour c;
      int corners = 0;
      for (const PlyProperty& p : e.properties) {
        double v = 0;
        if (!p.count_type.empty()) {
          // The upper limit lies below the largest int, 2147483647, because corners is an int.
          if (!values.Next(p.count_type, p.count_size, v) || v < 0 || v > 1e9) return false;
          const auto n = static_cast<std::uint64_t>(v);
          if (p.name == "vertex_indices" || p.name == "vertex_index") corners = static_cast<int>(n);
          for (std::uint64_t k = 0; k < n; ++k) {
            if (!values.Next(p.type, p.size, v)) return false;
          }
          continue;
        }
        if (!values.Next(p.type, p.size, v)) return false;
        // A uchar of 51 gives 51 / 255 = 0.2.
        const double scaled = v / Scale(p.type);
        if (p.name == "red") c.red = scaled;
        if (p.name == "green") c.green = scaled;
        if (p.name == "blue") c.blue = scaled;
      }
      if (face) {
        // Both lists grow together, so one index serves a face in either.
        faces.corners.push_back(corners);
        faces.colours.push_back(c);
      }
    }
    if (face) return true;
  }
  return false;
}

}  // namespace convert
