// The save dialog and the recovery files: the model file and its RenderWare export, each
// written by the one replace path. The dialog keeps the session whatever the disk does: a failed
// save is reported and asked again, and only the end of input gives up.
#include "app/save_dialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

#include "model/model_check.h"
#include "model/model_file.h"
#include "model/rwx_export.h"
#include "platform/dos_file.h"
#include "platform/folder_lock.h"
#include "platform/open_lock.h"
#include "platform/platform.h"
#include "platform/shown_text.h"
#include "screen/screen.h"

namespace app {

// The model's tables and files are what this dialog writes.
using namespace model;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The first file of a save under name that belongs to another model, when one exists: under the
// model's own name nothing is asked.
std::optional<std::string> OtherModelsFile(const std::string& name, const std::string& base_name) {
  if (platform::SameDosName(name, base_name)) return std::nullopt;
  for (const char* extension : {".gis", ".rwx", ".img"}) {
    if (const std::optional<std::string> found = platform::ResolveFileName(name + extension)) {
      return found;
    }
  }
  return std::nullopt;
}

// Whether the name means a plain file (not a folder, a device or a link to one): only such a one
// is a model file another program can have written.
bool IsPlainFile(const std::string& name) {
  const std::optional<std::string> path = platform::ResolveFileName(name);
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace

int WriteModelFiles(const std::string& name, const Model& saved,
                    const screen::Palette& default_palette, const ViewPictures& pictures,
                    std::string& failed_file) {
  const platform::FolderLock folder(name + ".gis");
  failed_file = name + ".gis";
  int error = platform::ReplaceFile(failed_file, ModelFileBytes(saved));
  if (error != 0) return error;
  const std::string rwx = RwxFileText(saved, default_palette);
  failed_file = name + ".rwx";
  error = platform::ReplaceFile(failed_file, Bytes(rwx));
  if (error != 0) return error;
  // On every save, so that the model never stands beside another writer's view list.
  failed_file = name + ".img";
  error = platform::ReplaceFile(failed_file, ViewListBytes(pictures));
  if (error != 0) return error;
  failed_file.clear();
  return 0;
}

SaveResult SaveDialog(const std::string& base_name, const Model& model,
                      const screen::Palette& default_palette, const ViewPictures& pictures,
                      shell::SharedFiles& files) {
  std::vector<std::string> lines;
  const Model saved = ModelToSave(model, lines);
  for (const std::string& line : lines) platform::ConsoleWriteLine(line);
  bool input_ended = false;
  int last_error = 0;
  std::string last_name = base_name;
  while (true) {
    std::string name;
    if (input_ended) {
      // No answer can come any more. After a failure nothing is tried that was not asked for;
      // before any, the model is saved under its own name rather than lost.
      if (last_error != 0) return {SaveEnd::kInputEnded, "", last_error};
      name = base_name;
    } else {
      platform::ConsoleWrite(
          "Enter the output base file name, i.e. without the 's.VEK' extension: ");
      if (!platform::ConsoleReadLine(name)) {
        platform::ConsoleWriteLine("");
        // A signal: the caller keeps the model in its recovery files instead.
        if (platform::EndSignal() != 0) return {SaveEnd::kSignal, "", 0};
        input_ended = true;
        continue;
      }
      name = std::string(platform::FirstCharacters(name, 255));
      // After a failure an empty answer tries the same name again.
      if (name.empty()) name = last_error != 0 ? last_name : base_name;
      const std::optional<std::string> other = OtherModelsFile(name, base_name);
      if (other) {
        platform::ConsoleWrite("The file " + *other + " exists already. Replace it (Y/N)?");
        std::string yes;
        if (!platform::ConsoleReadLine(yes)) {
          platform::ConsoleWriteLine("");
          if (platform::EndSignal() != 0) return {SaveEnd::kSignal, "", 0};
          input_ended = true;
          continue;
        }
        if (!platform::AnswerIsYes(yes)) continue;
      }
    }
    // The model file this session read or saved last, written by another program since.
    const std::string model_file = name + ".gis";
    const bool own =
        !files.model_file.empty() && platform::SameDosName(model_file, files.model_file);
    const std::optional<platform::FileStamp> seen = platform::StampOfFile(model_file);
    if (own && seen && seen != files.model_stamp && IsPlainFile(model_file)) {
      // Without an answer another program's model is not replaced: the session is kept in its
      // recovery files instead, as when no save could be made (access denied).
      if (input_ended) return {SaveEnd::kInputEnded, "", platform::kAccessDenied};
      platform::ConsoleWrite(model_file + " has changed since it was opened. Replace it (Y/N)?");
      std::string yes;
      if (!platform::ConsoleReadLine(yes)) {
        platform::ConsoleWriteLine("");
        if (platform::EndSignal() != 0) return {SaveEnd::kSignal, "", 0};
        return {SaveEnd::kInputEnded, "", platform::kAccessDenied};
      }
      if (!platform::AnswerIsYes(yes)) continue;
    }
    std::string failed_file;
    int error = 0;
    {
      const platform::FolderLock folder(model_file);
      // Written again while the question waited: asked again.
      if (own && platform::StampOfFile(model_file) != seen) {
        platform::ConsoleWriteLine(model_file + " was written again meanwhile.");
        continue;
      }
      error = WriteModelFiles(
          name, saved, default_palette,
          platform::SameDosName(name, base_name) ? files.listed_pictures : pictures, failed_file);
      if (error == 0 && own) files.model_stamp = platform::StampOfFile(model_file);
    }
    screen::SetTextMode();
    if (error == 0) return {SaveEnd::kSaved, name, 0};
    // The failure is information, not the end: the session is kept and the name asked again.
    platform::ConsoleErrorLine(platform::RuntimeErrorLine(error, failed_file));
    last_error = error;
    last_name = name;
  }
}

std::string RecoveryBaseName(const std::string& base_name) {
  return base_name + ".rec";
}

std::string UserRecoveryBaseName(const std::string& base_name) {
  const std::string folder = platform::UserStateFolder();
  if (folder.empty()) return "";
  // FNV-1a of the model folder's full name tells the folders apart in a short name.
  std::uint64_t hash = 1469598103934665603ULL;
  for (const char c : platform::WorkingFolder()) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return folder + "/" + base_name + "-" + hex + ".rec";
}

std::vector<std::string> FoundRecoveryBaseNames(const std::string& base_name) {
  std::vector<std::string> found;
  for (const std::string& recovery :
       {RecoveryBaseName(base_name), UserRecoveryBaseName(base_name)}) {
    if (recovery.empty()) continue;
    const std::size_t slash = recovery.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : recovery.substr(0, slash);
    const std::string prefix = recovery.substr(slash == std::string::npos ? 0 : slash + 1);
    std::vector<std::string> here;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      // "house.rec.gis", or "house.rec.4242.gis": the recovery's own part holds no dot.
      const std::string file = entry.path().filename().string();
      if (file.size() < prefix.size() + 4 ||
          !platform::SameDosName(std::string_view(file).substr(0, prefix.size()), prefix) ||
          !platform::SameDosName(std::string_view(file).substr(file.size() - 4), ".gis")) {
        continue;
      }
      const std::string middle = file.substr(prefix.size(), file.size() - 4 - prefix.size());
      if (!middle.empty() &&
          (middle[0] != '.' || middle.size() == 1 || middle.find('.', 1) != std::string::npos)) {
        continue;
      }
      const std::string name = file.substr(0, file.size() - 4);
      here.push_back(slash == std::string::npos ? name : folder + "/" + name);
    }
    // The plain name first, then the others in the order of their names.
    std::sort(here.begin(), here.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}

std::string FreeRecoveryBaseName(const std::string& recovery_base, const std::string& opened) {
  if (!opened.empty() &&
      (platform::SameDosName(opened, recovery_base) ||
       (opened.size() > recovery_base.size() &&
        platform::SameDosName(opened.substr(0, recovery_base.size() + 1), recovery_base + ".")))) {
    return opened;
  }
  const auto taken = [](const std::string& name) {
    return platform::ResolveFileName(name + ".gis") || platform::ResolveFileName(name + ".rwx");
  };
  if (!taken(recovery_base)) return recovery_base;
  const std::string own = recovery_base + "." + std::to_string(platform::ThisProcess().pid);
  std::string name = own;
  for (int n = 2; taken(name) && n < 1000; ++n) name = own + "-" + std::to_string(n);
  return name;
}

int WriteRecoveryFiles(const std::string& recovery_base, const Model& model,
                       const screen::Palette& default_palette) {
  std::vector<std::string> lines;
  const Model saved = ModelToSave(model, lines);
  const int error = platform::ReplaceFile(recovery_base + ".gis", ModelFileBytes(saved));
  if (error != 0) return error;
  return platform::ReplaceFile(recovery_base + ".rwx", Bytes(RwxFileText(saved, default_palette)));
}

void RemoveRecoveryFiles(const std::string& recovery_base) {
  platform::RemoveFile(recovery_base + ".gis");
  platform::RemoveFile(recovery_base + ".rwx");
}

}  // namespace app
