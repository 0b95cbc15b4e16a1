// From a mesh to a model the modeller can hold and save: whole coordinates in the 0–99 cube, at
// most 255 points and 255 triangles, colours from the default palette.
#pragma once

#include <string>

#include "convert/mesh.h"
#include "model/model.h"
#include "screen/palette_copy.h"

namespace convert {

// The renderer gives each drawn triangle its own palette entry, 1 … count, so a model of more
// than 251 triangles shades entries 252–255, the screen's own blue, red, white and black.
inline constexpr int kDefaultMostTriangles = 251;

struct ImportSummary {
  int points = 0;
  int triangles = 0;
  int merged = 0;           // points that rounded onto an earlier point
  int simplified = 0;       // triangles the simplifier took away
  int dropped = 0;          // triangles without area or repeating an earlier one's corners
  int unused_left_out = 0;  // points in no triangle, left out to stay within the point limit
  bool fitted = false;      // scaled to fit the cube rather than taken at the export's scale
};

// A mesh the modeller's own export wrote (Mesh::own_export) whose points, taken back through the
// export's scale, round into the 0–99 cube keeps that scale (so an exported model comes back as
// it was); any other is scaled uniformly and centred to fit the cube. Points are rounded and
// those that round together merged; triangles without area and repeats of an earlier
// triangle's corners (the second side of a double-sided export included) are dropped; more than
// 255 triangles, or more than 255 points, are simplified down to most_triangles (251 when it is 0
// or less; at most 255), as are more than most_triangles when it is given. Each
// triangle's colour is the palette entry nearest to its own. Returns false with a reason when
// the limits cannot be met.
bool MeshToModel(const Mesh& mesh, const screen::Palette& palette, model::Model& out,
                 ImportSummary& summary, std::string& reason, int most_triangles = 0);

}  // namespace convert
