// The save dialog: in text mode, the output name, then the model file and its RenderWare script
// export under that name; and the recovery files that keep a model the dialog could not save.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/view_list.h"
#include "screen/palette_copy.h"
#include "shell/vek_state.h"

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

// Writes the model's files under name, as one unit under the folder's lock: the model file, the
// RWX file and the view list, so that no other program sees files from two saves. Each replaces
// its old file only once it is complete. 0, or the error, with the file that failed in
// failed_file.
int WriteModelFiles(const std::string& name, const model::Model& saved,
                    const screen::Palette& default_palette, const model::ViewPictures& pictures,
                    std::string& failed_file);

// Asks for the output name (empty: the base name) and writes the model's files under it. Before
// files of another model are replaced (a name that is not the base name, with a model file,
// export or view list of its own) it asks "Replace it (Y/N)?"; anything but Y asks for another
// name. A save that fails says why in the run time's words and asks again, an empty answer
// trying the same name again. At the end of input before any failure the base name is saved
// under; after a failure (or when that save fails) the dialog gives up. A point never
// completed and a triangle with a corner that is not a point of the model are left out of the
// files, with a line saying so.
//
// The model file this session read or saved last (files) is checked at every save: written by
// another program since, "NAME.gis has changed since it was opened. Replace it (Y/N)?" is asked,
// and anything but Y asks for another name. Saved under the base name, the view list is the one
// the model was opened with; under another name it names the pictures the session shows.
SaveResult SaveDialog(const std::string& base_name, const model::Model& model,
                      const screen::Palette& default_palette, const model::ViewPictures& pictures,
                      shell::SharedFiles& files);

// The base name of a model's recovery files: "house" keeps its recovery in "house.rec.gis" and
// "house.rec.rwx".
std::string RecoveryBaseName(const std::string& base_name);

// The same in the user's state folder, for a model whose own folder takes no file: the folder's
// full name is part of it, so two folders' models of one name keep apart.
std::string UserRecoveryBaseName(const std::string& base_name);

// Every recovery of the model, beside it and in the user's state folder: several programs
// stopped on one model each keep their own, "house.rec" where it was free and "house.rec.4242"
// (with the process id) where it was not.
std::vector<std::string> FoundRecoveryBaseNames(const std::string& base_name);

// The recovery base name this session writes under, in the place of recovery_base (one of the
// two above): the recovery it opened when that is there, else recovery_base itself when no
// recovery file has it, else recovery_base with the process id. Called under the folder's lock,
// so that two sessions ending at once never choose one name.
std::string FreeRecoveryBaseName(const std::string& recovery_base, const std::string& opened);

// Writes the model and its export to the recovery files under the recovery base name
// (RecoveryBaseName or UserRecoveryBaseName), each by the replace path, never over the model
// file. 0, or the error of the first file that failed.
int WriteRecoveryFiles(const std::string& recovery_base, const model::Model& model,
                       const screen::Palette& default_palette);

// Removes the recovery files of that recovery base name.
void RemoveRecoveryFiles(const std::string& recovery_base);

}  // namespace app
