// The save dialog: in text mode, the output name, then the model file and its RenderWare script
// export under that name.
#pragma once

#include <string>

#include "model/model.h"
#include "screen/palette_copy.h"

namespace model {

// The ".rwx" text of a model: one clump with the points as vertices and every triangle twice,
// once in each winding, each with its colour from the default palette. Lines end with CR LF.
std::string RwxFileText(const Model& model, const screen::Palette& default_palette);

// Asks for the output name (empty, or the end of input: the base name), writes the model file
// and the RWX file. Each file replaces the old one only once it is complete; a failure stops the
// program with the run time's report and leaves the old file as it was.
void SaveDialog(const std::string& base_name, const Model& model,
                const screen::Palette& default_palette);

}  // namespace model
