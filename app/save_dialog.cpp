// The save dialog and the recovery files: the model file and its RenderWare export, each
// written by the one replace path.
#include "app/save_dialog.h"

#include "model/model_check.h"
#include "model/model_file.h"
#include "model/rwx_export.h"
#include "platform/dos_file.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace app {

// The model's tables and files are what this dialog writes.
using namespace model;

std::optional<std::string> SaveDialog(const std::string& base_name, const Model& model,
                                      const screen::Palette& default_palette,
                                      const ViewPictures& pictures) {
  platform::ConsoleWrite("Enter the output base file name, i.e. without the 's.VEK' extension: ");
  std::string name;
  if (!platform::ConsoleReadLine(name)) {
    // A signal: the caller keeps the model in its recovery files instead.
    if (platform::EndSignal() != 0) {
      platform::ConsoleWriteLine("");
      return std::nullopt;
    }
    // No answer can come any more: save under the base name rather than lose the model.
    platform::ConsoleWriteLine("");
    name.clear();
  }
  if (name.size() > 255) name.resize(255);
  if (name.empty()) name = base_name;
  Model checked = model;
  for (const DroppedTriangle& d : DropUnsoundTriangles(checked)) {
    platform::ConsoleWriteLine(DroppedTriangleLine(d, checked.PointCount));
  }
  platform::ReplaceFileOrStop(name + ".gis", ModelFileBytes(checked));
  screen::SetTextMode();
  platform::ReplaceFileOrStop(name + ".rwx", RwxFileText(checked, default_palette));
  if (!platform::SameDosName(name, base_name)) {
    platform::ReplaceFileOrStop(name + ".img", ViewListBytes(pictures));
  }
  return name;
}

std::string RecoveryBaseName(const std::string& base_name) {
  return base_name + ".rec";
}

int WriteRecoveryFiles(const std::string& base_name, const Model& model,
                       const screen::Palette& default_palette) {
  Model checked = model;
  DropUnsoundTriangles(checked);
  const std::string name = RecoveryBaseName(base_name);
  const std::vector<std::uint8_t> bytes = ModelFileBytes(checked);
  const int error = platform::ReplaceFile(name + ".gis", bytes);
  if (error != 0) return error;
  const std::string rwx = RwxFileText(checked, default_palette);
  return platform::ReplaceFile(
      name + ".rwx", std::span(reinterpret_cast<const std::uint8_t*>(rwx.data()), rwx.size()));
}

void RemoveRecoveryFiles(const std::string& base_name) {
  const std::string name = RecoveryBaseName(base_name);
  platform::RemoveFile(name + ".gis");
  platform::RemoveFile(name + ".rwx");
}

}  // namespace app
