// A PLY file's header: its format and its elements with their properties, and where the data
// after it begins.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace convert {

struct PlyProperty {
  std::string name;
  std::string type;              // a scalar's type, or a list's item type
  std::uint64_t size = 0;        // its size in bytes; 0 for a type PLY does not have
  std::string count_type;        // a list's count type; "" for a scalar
  std::uint64_t count_size = 0;  // its size; 0 for a scalar
};

struct PlyElement {
  std::string name;
  std::uint64_t count = 0;
  std::vector<PlyProperty> properties;
};

struct PlyHeader {
  std::string format;  // "ascii", "binary_little_endian", "binary_big_endian"
  std::vector<PlyElement> elements;
  std::size_t body = 0;  // the offset of the first byte after "end_header" and its line end
};

// The most a declared count may be: past any file's size, so a larger one is no count at all.
inline constexpr std::uint64_t kMostDeclaredCount = std::uint64_t{1} << 40;

// The words of a header line, split at spaces, tabs and a CR; the header formats that declare
// counts (PLY, OFF) are read this way.
std::vector<std::string_view> HeaderWords(std::string_view line);

// Whether the bytes start as a PLY file does.
bool LooksLikePly(std::span<const std::uint8_t> bytes);

// False with a reason when the header has no end or a count is not a number a file can hold.
bool ReadPlyHeader(std::span<const std::uint8_t> bytes, PlyHeader& header, std::string& reason);

}  // namespace convert
