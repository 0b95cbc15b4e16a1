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
#include "fuzz/converted_model_check.h"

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
  fuzz::RequireConvertedModel(m, 0);
  return 0;
}
