// Where a model's points lie in the files other programs read: as in the RenderWare export,
// one model unit is a thousandth, the middle of the 0–99 cube is the origin, the depth axis is
// mirrored, and the export's "Scale 0.8 0.8 0.8" is applied, so every format shows the model at
// the size a RenderWare viewer shows the ".rwx".
#pragma once

#include <array>

#include "model/model.h"
#include "model/rwx_export.h"

namespace convert {

inline constexpr double kExportUnit = 0.8 / 1000.0;

inline std::array<double, 3> ExportPosition(const model::ModelPoint& p) {
  const std::array<int, 3> c = model::ExportCentred(p);
  return {c[0] * kExportUnit, c[1] * kExportUnit, c[2] * kExportUnit};
}

// The way back, for points whose depth was 0…99 (the mirror is its own inverse there).
inline std::array<double, 3> ModelPosition(const std::array<double, 3>& e) {
  return {e[0] / kExportUnit + 50.0, e[1] / kExportUnit + 50.0, 49.0 - e[2] / kExportUnit};
}

}  // namespace convert
