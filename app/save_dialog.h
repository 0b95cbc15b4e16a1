// The save dialog: in text mode, the output name, then the model file and its RenderWare script
// export under that name; and the recovery files that keep a model the dialog could not save.
#pragma once

#include <optional>
#include <string>

#include "model/model.h"
#include "model/view_list.h"
#include "screen/palette_copy.h"

namespace app {

// How the save dialog ended.
enum class SaveEnd {
  kSaved,       // the files are written under `name`
  kSignal,      // a signal interrupted the question: nothing was written
  kInputEnded,  // no answer can come any more and no save succeeded; `error` says why
};
struct SaveResult {
  SaveEnd end = SaveEnd::kSaved;
  std::string name;  // the name saved under
  int error = 0;     // kInputEnded: the last failure (0 when none was tried)
};

// Writes the model's files under name: the model file, the RWX file and, when the name is not
// the base name, the view list. Each replaces its old file only once it is complete. 0, or the
// error, with the file that failed in failed_file.
int WriteModelFiles(const std::string& name, const std::string& base_name,
                    const model::Model& saved, const screen::Palette& default_palette,
                    const model::ViewPictures& pictures, std::string& failed_file);

// Asks for the output name (empty: the base name) and writes the model's files under it. Before
// files of another model are replaced (a name that is not the base name, with a model file,
// export or view list of its own) it asks "Replace it (Y/N)?"; anything but Y asks for another
// name. A save that fails says why in the run time's words and asks again, an empty answer
// trying the same name again. At the end of input before any failure the base name is saved
// under; after a failure (or when that save fails) the dialog gives up. A point never
// completed and a triangle with a corner that is not a point of the model are left out of the
// files, with a line saying so.
SaveResult SaveDialog(const std::string& base_name, const model::Model& model,
                      const screen::Palette& default_palette, const model::ViewPictures& pictures);

// The base name of a model's recovery files: "house" keeps its recovery in "house.rec.gis" and
// "house.rec.rwx".
std::string RecoveryBaseName(const std::string& base_name);

// The same in the user's state folder, for a model whose own folder takes no file: the folder's
// full name is part of it, so two folders' models of one name keep apart.
std::string UserRecoveryBaseName(const std::string& base_name);

// Where the model's recovery files are now: beside the model, else in the user's state folder;
// nothing when there are none.
std::optional<std::string> FoundRecoveryBaseName(const std::string& base_name);

// Writes the model and its export to the recovery files under the recovery base name
// (RecoveryBaseName or UserRecoveryBaseName), each by the replace path, never over the model
// file. 0, or the error of the first file that failed.
int WriteRecoveryFiles(const std::string& recovery_base, const model::Model& model,
                       const screen::Palette& default_palette);

// Removes the recovery files of that recovery base name.
void RemoveRecoveryFiles(const std::string& recovery_base);

}  // namespace app
