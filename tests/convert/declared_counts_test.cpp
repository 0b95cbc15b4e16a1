// Header counts against the bytes that follow, for each format that declares them.
#include "convert/declared_counts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Copies by the string's length, not up to a terminator, so the zero bytes inside the binary PLY,
// STL and glTF files reach the checker.
std::vector<std::uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

// Ends right after end_header, so a case appends its own body: three lines of coordinates, then
// one face line that starts with its index count.
const std::string kPlyHead =
    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
    "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";

// The count written and the indices actually present are set separately, so a case can make them
// disagree: BinaryPly(3, 2) announces 12 bytes of indices and holds 8.
std::string BinaryPly(std::uint32_t list_count, std::size_t indices) {
  std::string s =
      "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
      "property float y\nproperty float z\nelement face 1\n"
      "property list uint int vertex_indices\nend_header\n";
  // Three vertices of three 4-byte floats, 3 * 3 * 4 = 36 bytes, so the next byte is the face's
  // list count.
  s += std::string(36, '\0');
  char count[4];
  // Copies the count in the host's byte order, which matches the header's binary_little_endian
  // only on a little-endian machine.
  std::memcpy(count, &list_count, 4);
  s.append(count, 4);
  s += std::string(4 * indices, '\0');
  return s;
}

// An 80-byte header, a 4-byte count and 50 bytes per triangle. Stl(0xFFFFFFFF, 1) is 134 bytes
// long, and (134 - 84) / 50 gives the one triangle its message reports.
std::string Stl(std::uint32_t said, std::size_t held) {
  std::string s(80, '\0');
  char count[4];
  std::memcpy(count, &said, 4);
  s.append(count, 4);
  return s + std::string(50 * held, '\0');
}

// A glTF of one buffer of 48 bytes given by a data URI, one buffer view over it and one
// accessor of count three-component floats.
std::string Gltf(int count, int buffer_length = 48) {
  // The 64 base64 characters decode to 64 / 4 * 3 = 48 zero bytes, and the view's 12 + 36 ends
  // exactly there. Three elements of 12 bytes fill the view, so a count of 3 is the largest that
  // fits. buffer_length changes only the declared size, never the data.
  return R"({"asset":{"version":"2.0"},"nodes":[{"mesh":0},{"children":[0]}],"buffers":[{"byteLength":)" +
         std::to_string(buffer_length) + R"(,"uri":"data:application/octet-stream;base64,)" +
         std::string(64, 'A') +
         R"("}],"bufferViews":[{"buffer":0,"byteOffset":12,"byteLength":36}],"accessors":[{"bufferView":0,"componentType":5126,"count":)" +
         std::to_string(count) + R"(,"type":"VEC3"}]})";
}

// The same as a glTF binary whose data chunk holds `held` bytes, the buffer taken from it.
std::string Glb(int held, int buffer_length) {
  std::string json = R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":)" +
                     std::to_string(buffer_length) + "}]}";
  while (json.size() % 4 != 0) json += ' ';
  // Writes the low byte first whatever the host's order, as glTF binary requires.
  const auto word = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  // The total is a 12-byte file header, two 8-byte chunk headers (28 together), the padded JSON
  // and the data. The explicit length 4 keeps the zero byte of the "BIN" tag, which a plain
  // literal would lose.
  return "glTF" + word(2) + word(static_cast<std::uint32_t>(28 + json.size() + held)) +
         word(static_cast<std::uint32_t>(json.size())) + "JSON" + json +
         word(static_cast<std::uint32_t>(held)) + std::string("BIN\0", 4) + std::string(held, '\0');
}

TEST(DeclaredCounts, EachFormatsCountsAgainstTheFilesSize) {
  struct Case {
    std::string what, extension, bytes;
    // Compared whole, so a change to a message's wording must be made here too.
    std::string reason;  // "" when the counts fit
  };
  // Fitting and failing files stand side by side for each format with counts. The byte figures in
  // the reasons count what follows the header, line ends included: "0\n" is 2 bytes. Two cases
  // carry a misleading extension, .obj and .txt, and must be recognised by their content.
  const Case cases[] = {
      {"a PLY that holds its elements", ".ply", kPlyHead + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", ""},
      {"a PLY header without its end", ".ply", "ply\nformat ascii 1.0\nelement vertex 1\n",
       "the PLY header has no end_header line"},
      {"a PLY whose elements cannot fit", ".ply",
       "ply\nformat ascii 1.0\nelement vertex 4000000000\nproperty float x\nend_header\n0\n",
       "the PLY header gives 4000000000 \"vertex\" elements, more than the 2 bytes after it can "
       "hold"},
      {"a PLY count past 64 bits", ".ply",
       "ply\nformat ascii 1.0\nelement vertex 99999999999999999999999\nend_header\n",
       "the PLY header's count of \"vertex\" elements is not a number a file can hold"},
      {"a binary PLY that holds its list", ".ply", BinaryPly(3, 3), ""},
      {"a binary list past the end", ".ply", BinaryPly(0xFFFFFFF0u, 3),
       "a list of \"face\" element 1 gives 4294967280 numbers, more than the file holds"},
      {"a binary PLY cut short", ".ply", BinaryPly(3, 2),
       "a list of \"face\" element 1 gives 3 numbers, more than the file holds"},
      {"PLY known by its first bytes", ".obj", "ply\nformat ascii 1.0\nelement vertex 9\n",
       "the PLY header has no end_header line"},
      {"an OFF that holds its counts", ".off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", ""},
      {"an OFF with comments and counts too large", ".off",
       "OFF # a comment\n# another\n900000000 900000000 0\n0 0 0\n",
       "the OFF header gives 900000000 vertices and 900000000 faces, more than the 6 bytes after "
       "it can hold"},
      {"an OFF known by its keyword", ".txt", "COFF 5 5 0\n",
       "the OFF header gives 5 vertices and 5 faces, more than the 0 bytes after it can hold"},
      {"a binary STL that holds its triangles", ".stl", Stl(2, 2), ""},
      {"a binary STL that claims more", ".stl", Stl(0xFFFFFFFFu, 1),
       "the binary STL's header gives 4294967295 triangles, but the file holds 1"},
      {"a text STL", ".stl", "solid x\nendsolid x\n", ""},
      {"a format without counts", ".obj", "v 0 0 0\n", ""},
      {"a glTF whose accessor fits its view", ".gltf", Gltf(3), ""},
      {"a glTF accessor past its view", ".gltf", Gltf(1000000),
       "accessor 0 gives 1000000 elements, more than buffer view 0's 36 bytes hold"},
      {"a glTF buffer larger than its data", ".gltf", Gltf(3, 4000000),
       "buffer 0 gives 4000000 bytes, more than the file holds for it (48)"},
      {"a glTF binary that holds its buffer", ".glb", Glb(64, 64), ""},
      {"a glTF binary buffer past its chunk", ".glb", Glb(64, 2000000000),
       "buffer 0 gives 2000000000 bytes, more than the file holds for it (64)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a message left by one cannot satisfy the next.
    std::string reason;
    EXPECT_EQ(convert::DeclaredCountsFit(Bytes(c.bytes), c.extension, reason), c.reason.empty());
    // Also checked when the counts fit: success must leave the reason empty.
    EXPECT_EQ(reason, c.reason);
  }
}

}  // namespace

namespace {

TEST(DeclaredCounts, AGltfsBufferFileBesideItHoldsWhatItDeclares) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("declared_counts_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the checker reads it.
  std::ofstream(dir / "mesh.bin", std::ios::binary) << std::string(48, '\0');
  // The URI is a bare file name, so it can be found only through the folder passed as the last
  // argument.
  const auto gltf = [](int length) {
    return Bytes(R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":)" +
                 std::to_string(length) + R"(,"uri":"mesh.bin"}]})");
  };
  std::string reason;
  EXPECT_TRUE(convert::DeclaredCountsFit(gltf(48), ".gltf", reason, dir.string()));
  EXPECT_FALSE(convert::DeclaredCountsFit(gltf(4000000), ".gltf", reason, dir.string()));
  // Must directly follow the failing call, since the later call is given the same string.
  EXPECT_EQ(reason, "buffer 0 gives 4000000 bytes, more than the file holds for it (48)");
  // Without the file, the reader says what is missing.
  EXPECT_TRUE(convert::DeclaredCountsFit(gltf(4000000), ".gltf", reason, (dir / "none").string()));
  // Reached even after a failed check, because EXPECT, unlike ASSERT, does not leave the test.
  std::filesystem::remove_all(dir);
}

}  // namespace
