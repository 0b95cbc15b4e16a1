// Header lines are words separated by spaces; "comment" and "obj_info" lines are passed over.
#include "convert/ply_header.h"

#include <algorithm>
#include <charconv>

namespace convert {

// Turns the text at the front of a PLY file into a PlyHeader. ReadPlyHeader takes one line at a
// time, has HeaderWords split it and acts on the first word, with PlyTypeSize giving each declared
// type its byte size. Order matters: a property belongs to the element line last seen.
// LooksLikePly is a separate test of the opening line, which ReadPlyHeader does not repeat, so
// callers make it first. The words are views into the caller's bytes and live no longer than
// those.
std::vector<std::string_view> HeaderWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

bool LooksLikePly(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (std::string_view start : {"ply\n", "ply\r\n", "PLY\n", "PLY\r\n"}) {
    // substr shortens itself at the end of the text, so a file of fewer bytes than the mark simply
    // does not match.
    if (text.substr(0, start.size()) == start) return true;
  }
  return false;
}

namespace {

// A type's size in bytes ("uchar" 1, "float" 4, ...); 0 for a name that is not a PLY type.
std::uint64_t PlyTypeSize(std::string_view type) {
  for (std::string_view t : {"char", "int8", "uchar", "uint8"})
    if (type == t) return 1;
  for (std::string_view t : {"short", "int16", "ushort", "uint16"})
    if (type == t) return 2;
  for (std::string_view t : {"int", "int32", "uint", "uint32", "float", "float32"})
    if (type == t) return 4;
  for (std::string_view t : {"double", "float64"})
    if (type == t) return 8;
  return 0;
}

}  // namespace

bool ReadPlyHeader(std::span<const std::uint8_t> bytes, PlyHeader& header, std::string& reason) {
  header = PlyHeader{};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string_view> words = HeaderWords(text.substr(at, end - at));
    // One past the line feed; for a last line without one this is one past the end of the text,
    // which is why body is capped below.
    at = end + 1;
    if (words.empty()) continue;
    if (words[0] == "end_header") {
      header.body = std::min(at, text.size());
      return true;
    }
    if (words[0] == "format" && words.size() >= 2) header.format = std::string(words[1]);
    if (words[0] == "element" && words.size() >= 3) {
      PlyElement e;
      e.name = std::string(words[1]);
      const auto [stop, error] =
          std::from_chars(words[2].data(), words[2].data() + words[2].size(), e.count);
      // Parsing must use the whole word, so "8x" is refused, as is "-1", which an unsigned count
      // cannot take.
      if (error != std::errc() || stop != words[2].data() + words[2].size() ||
          e.count > kMostDeclaredCount) {
        reason =
            "the PLY header's count of \"" + e.name + "\" elements is not a number a file can hold";
        return false;
      }
      header.elements.push_back(e);
    }
    // A property line ahead of the first element has nothing to belong to and is passed over.
    if (words[0] == "property" && !header.elements.empty()) {
      PlyProperty p;
      // "property list uchar int vertex_indices" gives count type uchar of size 1, item type int
      // of size 4 and the name vertex_indices.
      if (words.size() >= 5 && words[1] == "list") {
        p.count_type = std::string(words[2]);
        p.count_size = PlyTypeSize(words[2]);
        p.type = std::string(words[3]);
        p.name = std::string(words[4]);
      } else if (words.size() >= 3) {
        p.type = std::string(words[1]);
        p.name = std::string(words[2]);
      }
      // An unknown type is no error here; its size of 0 makes the reading of binary values fail
      // later, while text values do not need it.
      p.size = PlyTypeSize(p.type);
      header.elements.back().properties.push_back(p);
    }
  }
  reason = "the PLY header has no end_header line";
  return false;
}

}  // namespace convert
