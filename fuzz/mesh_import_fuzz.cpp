// libFuzzer target: any bytes as a mesh file, through the reading and conversion vekconv does,
// Assimp's part in the same limited child. The first byte chooses the file's extension. Every
// input comes back: a model within its limits with every corner one of its points, or a
// reason. The header counts are also checked here in the fuzzer's own process, where coverage
// guides it (the child's coverage goes with the child).
#include <cstdint>
#include <span>
#include <string>

#include "convert/declared_counts.h"
#include "convert/mesh_import.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kExtensions[] = {".obj", ".stl", ".ply", ".off", ".gltf",
                                            ".glb", ".dae", ".3ds", ".rwx", ""};
  if (size < 1) return 0;
  convert::ImportOptions options;
  options.extension = kExtensions[data[0] % (sizeof kExtensions / sizeof kExtensions[0])];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  std::string reason;
  convert::DeclaredCountsFit(bytes, options.extension, reason);

  convert::ChildLimits limits;
  limits.memory_bytes = 256 << 20;
  limits.cpu_seconds = 2;
  const convert::ImportOutcome o = options.extension == ".rwx"
                                       ? convert::ImportMesh(bytes, options)
                                       : convert::ImportMeshInChild(bytes, options, limits);
  if (!o.read) {
    fuzz::Require(!o.reason.empty(), "a refused file has a reason");
    return 0;
  }
  if (o.no_triangles) return 0;
  const model::Model& m = o.model;
  fuzz::Require(m.PointCount >= 0 && m.PointCount <= 255 && m.TriangleCount >= 1 &&
                    m.TriangleCount <= 255,
                "the model keeps within 255 points and 255 triangles, and has one");
  for (int i = 1; i <= m.PointCount; ++i) {
    const model::ModelPoint& p = m.PointTable[static_cast<std::size_t>(i)];
    fuzz::Require(p.x >= 0 && p.x <= 99 && p.y >= 0 && p.y <= 99 && p.z >= 0 && p.z <= 99,
                  "every point is in the 0-99 cube");
  }
  for (int j = 1; j <= m.TriangleCount; ++j) {
    const model::ModelTriangle& t = m.TriangleTable[static_cast<std::size_t>(j)];
    for (int c : {int{t.corner1}, int{t.corner2}, int{t.corner3}}) {
      fuzz::Require(c >= 1 && c <= m.PointCount, "every corner is a point of the model");
    }
  }
  return 0;
}
