// Every instance of a PLY element takes at least a byte in a text file (its line's end) and its
// properties' sizes in a binary one; a binary file is walked list by list, since a list's count
// stands in the data. An OFF vertex takes at least "0 0 0" and a line end, a face a count and a
// line end. Arithmetic stays in 64 bits with every count bounded first, so nothing overflows.
#include "convert/declared_counts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "convert/gltf_counts.h"
#include "convert/ply_header.h"

namespace convert {
namespace {

std::string Text(std::uint64_t n) {
  return std::to_string(n);
}

bool Number(std::string_view word, std::uint64_t& n) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
  return error == std::errc() && end == word.data() + word.size();
}

bool PlyFits(std::span<const std::uint8_t> bytes, std::string& reason) {
  PlyHeader header;
  if (!ReadPlyHeader(bytes, header, reason)) return false;
  const std::string& format = header.format;
  const std::vector<PlyElement>& elements = header.elements;
  const std::size_t body = header.body;
  const std::uint64_t left = bytes.size() - body;
  const bool binary = format == "binary_little_endian" || format == "binary_big_endian";
  std::uint64_t least = 0;  // the fewest bytes all the elements can take
  for (const PlyElement& e : elements) {
    std::uint64_t each = binary ? 0 : 1;
    for (const PlyProperty& p : e.properties) {
      if (binary) each += p.count_size > 0 ? p.count_size : p.size;
    }
    each = std::max<std::uint64_t>(each, 1);
    if (e.count > (left - least) / each) {
      reason = "the PLY header gives " + Text(e.count) + " \"" + e.name +
               "\" elements, more than the " + Text(left) + " bytes after it can hold";
      return false;
    }
    least += e.count * each;
  }
  if (!binary) return true;

  // Every list's count, read as it stands, against what is left of the file.
  const bool big_endian = format == "binary_big_endian";
  std::uint64_t pos = body;
  for (const PlyElement& e : elements) {
    for (std::uint64_t i = 0; i < e.count; ++i) {
      for (const PlyProperty& p : e.properties) {
        if (p.count_size == 0 || p.size == 0) {
          pos += p.count_size == 0 ? p.size : p.count_size;
          if (pos > bytes.size()) break;
          continue;
        }
        if (pos + p.count_size > bytes.size()) {
          pos = bytes.size() + 1;
          break;
        }
        std::uint64_t n = 0;
        for (std::uint64_t k = 0; k < p.count_size; ++k) {
          const std::uint64_t b = bytes[pos + (big_endian ? k : p.count_size - 1 - k)];
          n = (n << 8) | b;
        }
        pos += p.count_size;
        if (n > (bytes.size() - pos) / p.size) {
          reason = "a list of \"" + e.name + "\" element " + Text(i + 1) + " gives " + Text(n) +
                   " numbers, more than the file holds";
          return false;
        }
        pos += n * p.size;
      }
      if (pos > bytes.size()) {
        reason = "the file ends inside \"" + e.name + "\" element " + Text(i + 1) + " of " +
                 Text(e.count);
        return false;
      }
    }
  }
  return true;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view word) {
  if (bytes.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = static_cast<char>(bytes[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

bool OffFits(std::span<const std::uint8_t> bytes, std::string& reason) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The first three numbers after the keyword, comments left out.
  std::vector<std::uint64_t> counts;
  std::size_t at = 0;
  bool keyword = true;
  while (at < text.size() && counts.size() < 3) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    for (std::string_view word : HeaderWords(line)) {
      if (keyword) {
        keyword = false;
        if (word.find_first_not_of("0123456789.-+eE") != std::string_view::npos) continue;
      }
      if (counts.size() == 3) break;
      std::uint64_t n = 0;
      if (!Number(word, n) || n > kMostDeclaredCount)
        return true;  // not counts: the reader says why
      counts.push_back(n);
    }
  }
  if (counts.size() < 2) return true;
  const std::uint64_t left = text.size() - std::min(at, text.size());
  if (counts[0] * 6 + counts[1] * 2 > left) {
    reason = "the OFF header gives " + Text(counts[0]) + " vertices and " + Text(counts[1]) +
             " faces, more than the " + Text(left) + " bytes after it can hold";
    return false;
  }
  return true;
}

// A binary STL is an 80-byte header, a triangle count and 50 bytes a triangle; a text STL has no
// zero bytes in its first 84.
bool StlFits(std::span<const std::uint8_t> bytes, std::string& reason) {
  if (bytes.size() < 84) return true;
  bool binary = false;
  for (std::size_t i = 0; i < 84; ++i) binary = binary || bytes[i] == 0;
  if (!binary) return true;
  const std::uint64_t count =
      bytes[80] | (bytes[81] << 8) | (bytes[82] << 16) | (std::uint64_t{bytes[83]} << 24);
  if (84 + 50 * count == bytes.size()) return true;
  const std::uint64_t whole = (bytes.size() - 84) / 50;
  reason = "the binary STL's header gives " + Text(count) +
           (count == 1 ? " triangle" : " triangles") + ", but the file holds " + Text(whole) +
           (((bytes.size() - 84) % 50) != 0 ? " and part of another" : "");
  return false;
}

}  // namespace

bool DeclaredCountsFit(std::span<const std::uint8_t> bytes, const std::string& extension,
                       std::string& reason, const std::string& folder) {
  if (LooksLikePly(bytes)) return PlyFits(bytes, reason);
  const bool off_keyword = StartsWith(bytes, "OFF") || StartsWith(bytes, "COFF") ||
                           StartsWith(bytes, "NOFF") || StartsWith(bytes, "CNOFF");
  if (extension == ".off" || off_keyword) return OffFits(bytes, reason);
  if (extension == ".stl") return StlFits(bytes, reason);
  const bool glb = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
  if (extension == ".gltf" || extension == ".glb" || glb)
    return GltfCountsFit(bytes, folder, reason);
  return true;
}

}  // namespace convert
