// The RenderWare script export of a model, as the save dialog writes it and vekconv converts to.
#pragma once

#include <string>

#include "model/model.h"
#include "screen/palette_copy.h"

namespace model {

// The ".rwx" text of a model: one clump with the points as vertices and every triangle twice,
// once in each winding, each with its colour from the default palette. Lines end with CR LF.
std::string RwxFileText(const Model& model, const screen::Palette& default_palette);

}  // namespace model
