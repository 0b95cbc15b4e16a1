// A model out to the formats other modellers read, written by Assimp: Wavefront OBJ with an MTL
// of its colours, glTF 2.0 binary, STL and PLY.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "screen/palette_copy.h"

namespace convert {

enum class ExportFormat { kObj, kGlb, kStl, kPly };

struct ExportSummary {
  std::vector<std::string> files;  // as written, the main file first
  int points = 0;                  // the model's points that are corners of a triangle
  int triangles = 0;               // the model's triangles written
  int faces = 0;                   // faces in the file: twice the triangles where both sides are
  int colours = 0;                 // materials, one for each palette entry in use
  int missing_corner = 0;          // triangles naming a point the model does not have, left out
};

// Writes the model to path (an OBJ's MTL beside it, same name): coordinates as the RenderWare
// export places them, each triangle in its default-palette colour, both windings where the
// format has no double-sided flag (glTF has one and gets each triangle once). Every file goes to
// a temporary name first and replaces the old one only when all are complete; on failure none is
// left behind and false comes back with a reason.
bool ExportModel(const model::Model& model, const screen::Palette& palette, ExportFormat format,
                 const std::string& path, ExportSummary& summary, std::string& reason);

}  // namespace convert
