// libFuzzer target: any bytes as a RenderWare script through the reader and, when it reads,
// on into a model. A read mesh names only points it has and holds only finite numbers; the
// model keeps within its limits with every corner one of its points.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "convert/default_colours.h"
#include "convert/mesh_to_model.h"
#include "convert/rwx_reader.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  convert::Mesh mesh;
  std::string reason;
  if (!convert::ReadRwx(std::span<const std::uint8_t>(data, size), mesh, reason)) {
    fuzz::Require(!reason.empty(), "a refused script has a reason");
    return 0;
  }
  for (const auto& p : mesh.points) {
    fuzz::Require(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]),
                  "every point is finite");
  }
  for (const convert::MeshTriangle& t : mesh.triangles) {
    for (std::uint32_t c : t.corner) {
      fuzz::Require(c < mesh.points.size(), "every corner is a point of the mesh");
    }
  }
  model::Model m;
  convert::ImportSummary summary;
  if (!convert::MeshToModel(mesh, convert::DefaultColours(), m, summary, reason)) return 0;
  fuzz::Require(
      m.PointCount >= 0 && m.PointCount <= 255 && m.TriangleCount >= 0 && m.TriangleCount <= 255,
      "the model keeps within 255 points and 255 triangles");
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
