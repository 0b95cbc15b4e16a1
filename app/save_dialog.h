// The save dialog: in text mode, the output name, then the model file and its RenderWare script
// export under that name; and the recovery files the quit path keeps a model in.
#pragma once

#include <optional>
#include <string>

#include "model/model.h"
#include "model/view_list.h"
#include "screen/palette_copy.h"

namespace app {

// Asks for the output name (empty, or the end of input: the base name), writes the model file
// and the RWX file, and under a name other than the base name that name's view list too (the
// pictures the session shows), so the model opens again under it. Each file replaces the old one
// only once it is complete; a failure stops the program with the run time's report and leaves
// the old file as it was. A triangle with a corner that is not a point of the model is left out
// of both files, with a line saying so. Returns the name saved under; nothing, and nothing
// written, when a signal interrupted the question.
std::optional<std::string> SaveDialog(const std::string& base_name, const model::Model& model,
                                      const screen::Palette& default_palette,
                                      const model::ViewPictures& pictures);

// The base name of a model's recovery files: "house" keeps its recovery in "house.rec.gis" and
// "house.rec.rwx".
std::string RecoveryBaseName(const std::string& base_name);

// Writes the model and its export to the recovery files, each by a temporary file renamed over
// the old, never over the model file. 0, or the DOS error of the first file that failed.
int WriteRecoveryFiles(const std::string& base_name, const model::Model& model,
                       const screen::Palette& default_palette);

// Removes the recovery files once the model itself has been saved.
void RemoveRecoveryFiles(const std::string& base_name);

}  // namespace app
