// Hostile mesh files, made here, each against vekconv as a user runs it: every one ends with a
// line naming the file and the reason and exit 1, within the limits it was given, and leaves the
// output as it was. (The processor-time limit is met in the limited child's own test: a file
// that only takes time races the memory limit on a machine of another speed.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/sanitized.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using testsupport::kSanitized;

struct Measured {
  int exit_code = -1;
  std::string err;
  long peak_kilobytes = 0;  // the largest resident size of vekconv and its reader
};

// vekconv run in dir with the arguments; its standard error collected through a file, and the
// peak memory of it and of the child it waited for from wait4.
Measured RunMeasured(const fs::path& dir, const std::vector<std::string>& args) {
  const fs::path err_file = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all = {VEKCONV_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, VEKCONV_PROGRAM, &actions, nullptr, argv.data(), environ);
  fs::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  Measured m;
  EXPECT_EQ(spawned, 0);
  if (spawned != 0) return m;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  m.peak_kilobytes = usage.ru_maxrss;
  m.err = testsupport::ReadText(err_file);
  fs::remove(err_file);
  return m;
}

// A glTF of one triangle under the nodes given (JSON text of the "nodes" array, the triangle's
// mesh being mesh 0), its three indices as given and the primitive's mode.
std::string Gltf(const std::string& nodes, std::array<int, 3> indices = {0, 1, 2}, int mode = 4) {
  // Positions (0,0,0) (1,0,0) (0,1,0) as floats, then three 16-bit indices and two bytes of
  // padding, in base64.
  std::vector<std::uint8_t> data(44, 0);
  const float one = 1.0f;
  std::memcpy(&data[12], &one, 4);
  std::memcpy(&data[28], &one, 4);
  for (std::size_t i = 0; i < 3; ++i) {
    data[36 + 2 * i] = static_cast<std::uint8_t>(indices[i]);
  }
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::uint32_t n = data[i] << 16 | (i + 1 < data.size() ? data[i + 1] << 8 : 0) |
                            (i + 2 < data.size() ? data[i + 2] : 0);
    for (std::size_t k = 0; k < 4; ++k) {
      base64 += i + k <= data.size() ? alphabet[(n >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":)" + nodes +
         R"(,"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1,"mode":)" +
         std::to_string(mode) +
         R"(}]}],"buffers":[{"byteLength":44,"uri":"data:application/octet-stream;base64,)" +
         base64 +
         R"("}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
         R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},)"
         R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

// Levels of nodes, each naming the next twice: a tree of 2^levels nodes when expanded.
std::string SharedChildren(int levels) {
  std::string nodes = "[";
  for (int i = 0; i < levels; ++i) {
    nodes += "{\"children\":[" + std::to_string(i + 1) + "," + std::to_string(i + 1) + "]},";
  }
  return nodes + "{\"mesh\":0}]";
}

std::string Chain(int depth) {
  std::string nodes = "[";
  for (int i = 0; i < depth; ++i) nodes += "{\"children\":[" + std::to_string(i + 1) + "]},";
  return nodes + "{\"mesh\":0}]";
}

std::string BinaryPlyList(std::uint32_t count) {
  std::string s =
      "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
      "property float y\nproperty float z\nelement face 1\n"
      "property list uint int vertex_indices\nend_header\n";
  s += std::string(36, '\0');
  s.append(reinterpret_cast<const char*>(&count), 4);
  return s + std::string(12, '\0');
}

TEST(VekconvHostile, EveryFileEndsWithItsReasonWithinItsLimits) {
  struct Case {
    std::string file;
    std::string content;
    std::vector<std::string> options;
    std::string reason;  // after "vekconv: FILE"
    long most_megabytes;
  };
  const std::vector<std::string> small = {"--max-memory", "256", "--max-seconds", "5"};
  const Case cases[] = {
      // 1.5 KB of nodes that share their children: Assimp would build 2^40 of them.
      {"graph.gltf", Gltf(SharedChildren(40)), small, ": too large", 256 + 100},
      // Deeper than any stack: the reader crashes in its child.
      {"chain.gltf", Gltf(Chain(300000)), small, ": the reader failed", 256 + 100},
      {"header.ply", "ply\nformat ascii 1.0\nelement vertex 1\n", small,
       ": the PLY header has no end_header line", 50},
      {"counts.off", "OFF\n900000000 900000000 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", small,
       ": the OFF header gives 900000000 vertices and 900000000 faces, more than the 26 bytes "
       "after it can hold",
       50},
      {"huge.ply",
       "ply\nformat ascii 1.0\nelement vertex 4000000000\nproperty float x\nproperty float y\n"
       "property float z\nend_header\n0 0 0\n",
       small,
       ": the PLY header gives 4000000000 \"vertex\" elements, more than the 6 bytes after it can "
       "hold",
       50},
      {"list.ply", BinaryPlyList(0xFFFFFFF0u), small,
       ": a list of \"face\" element 1 gives 4294967280 numbers, more than the file holds", 50},
      // An index outside the mesh, refused alike in every format.
      {"index.gltf", Gltf("[{\"mesh\":0}]", {0, 1, 7}), small,
       ": a face names a vertex outside its mesh", 50},
      {"index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", small,
       ": a face names a vertex outside its mesh", 50},
      // Meshes without faces, and faces that all fall away.
      {"points.gltf", Gltf("[{\"mesh\":0}]", {0, 1, 2}, 0), small, " holds no triangles", 50},
      {"points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n", small, " holds no triangles", 50},
      {"points.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "property float z\nend_header\n0 0 0\n1 0 0\n0 1 0\n",
       small, " holds no triangles", 50},
      {"flat.stl",
       "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
       "vertex 2 0 0\nendloop\nendfacet\nendsolid s\n",
       small, " holds no triangles", 50},
      {"flat.rwx",
       "ClumpBegin\nVertex 0 0 0\nVertex 1 0 0\nVertex 2 0 0\nTriangle 1 2 3\nClumpEnd\n", small,
       " holds no triangles", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path dir = testsupport::FreshFolder();
    testsupport::WriteText(dir / c.file, c.content);
    testsupport::WriteText(dir / "out.gis", "old");
    std::vector<std::string> args = c.options;
    args.push_back(c.file);
    args.push_back("out.gis");
    const Measured m = RunMeasured(dir, args);
    EXPECT_EQ(m.exit_code, 1);
    const std::string line = "vekconv: " + c.file + c.reason + "\n";
    if (kSanitized && c.reason == ": too large") {
      EXPECT_NE(m.err.find("vekconv: " + c.file + ": "), std::string::npos) << m.err;
    } else {
      EXPECT_EQ(m.err.substr(m.err.size() - std::min(m.err.size(), line.size())), line) << m.err;
    }
    if (!kSanitized) {
      EXPECT_LT(m.peak_kilobytes, c.most_megabytes * 1024);
    }
    EXPECT_EQ(testsupport::ReadText(dir / "out.gis"), "old");
    std::cout << c.file << ": peak " << m.peak_kilobytes / 1024 << " MB\n";
  }
}

}  // namespace
