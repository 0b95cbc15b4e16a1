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
#include "fuzz/converted_model_check.h"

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
  fuzz::RequireConvertedModel(m, 1);
  return 0;
}
