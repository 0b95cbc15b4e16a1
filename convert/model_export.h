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
  int points = 0;                  // the model's points written: corners, and loose points
  int loose_left_out = 0;          // points in no triangle, where the format has no points
  int triangles = 0;               // the model's triangles written
  int faces = 0;                   // faces in the file: twice the triangles where both sides are
  int colours = 0;                 // materials, one for each palette entry in use
  int missing_corner = 0;          // triangles naming a point the model does not have, left out
};

// Writes the model to path (an OBJ's MTL beside it, same name): coordinates as the RenderWare
// export places them, each triangle in its default-palette colour, both windings where the
// format has no double-sided flag (glTF has one and gets each triangle once); points in no
// triangle as single points where the format has them (not STL). All files are made in memory
// before any is put in place, each by rename over its old one; when one cannot be written, those
// the run created are removed again, and false comes back with a reason naming the file.
// With z_up the model's up (its Y) is written as the file's Z, as 3-D printing and the desktop
// suites that read STL take it.
bool ExportModel(const model::Model& model, const screen::Palette& palette, ExportFormat format,
                 bool z_up, const std::string& path, ExportSummary& summary, std::string& reason);

}  // namespace convert
