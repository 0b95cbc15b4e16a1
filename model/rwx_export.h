// The RenderWare script export of a model, as the save dialog writes it and vekconv converts to.
#pragma once

#include <array>
#include <cstdlib>
#include <string>

#include "model/model.h"
#include "platform/default_palette.h"

namespace model {

// Where the export puts a point, in model units: the middle of the 0–99 cube is the origin and
// the depth axis is mirrored. The ".rwx" writes a thousandth of these; vekconv's formats follow
// it.
inline std::array<int, 3> ExportCentred(const ModelPoint& p) {
  return {p.x - 50, p.y - 50, std::abs(p.z - 99) - 50};
}

// The ".rwx" text of a model: one clump with the points as vertices and every triangle twice,
// once in each winding, each with its colour from the default palette. Lines end with CR LF.
std::string RwxFileText(const Model& model, const platform::DacTable& default_palette);

}  // namespace model
