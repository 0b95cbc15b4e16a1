// The dialogue keeps the original prompts word for word. Two answers that would destroy a file
// are asked about or refused: a new model named like an existing one, and a picture named like
// the model (its view image and the model file would be one file).
#include "app/startup.h"

#include <cmath>
#include <string>
#include <string_view>

#include "model/model_file.h"
#include "model/view_image.h"
#include "platform/dos_file.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "shell/data_file.h"
#include "shell/font_file.h"
#include "shell/trig_tables.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

namespace {

constexpr std::size_t kBaseNameLength = 7;
constexpr std::size_t kPictureNameLength = 255;

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// One answer; false at the end of standard input.
bool Ask(std::string_view prompt, std::size_t keep, std::string& answer,
         bool prompt_ends_line = false) {
  if (prompt_ends_line) {
    platform::ConsoleWriteLine(prompt);
  } else {
    platform::ConsoleWrite(prompt);
  }
  if (!platform::ConsoleReadLine(answer)) {
    platform::ConsoleWriteLine("");
    platform::ConsoleWriteLine("End of input: vek stops.");
    return false;
  }
  if (answer.size() > keep) answer.resize(keep);
  return true;
}

// The new model's name; a name that already has a model file is only taken when the user says
// so.
bool AskNewBaseName(std::string& base_name) {
  while (true) {
    if (!Ask("Please enter a new base file name less than 7 characters long:", kBaseNameLength,
             base_name)) {
      return false;
    }
    const std::string file = base_name + ".gis";
    if (!platform::ResolveFileName(file)) return true;
    std::string yes;
    if (!Ask("The model " + file + " exists already. Replace it (Y/N)?", 255, yes)) return false;
    if (!yes.empty() && std::toupper(static_cast<unsigned char>(yes[0])) == 'Y') return true;
  }
}

// Asks for one view's picture and has picgrab turn it into a view image.
bool AskPicture(const char* view_word, const char* command, const std::string& base_name,
                std::string& picture) {
  while (true) {
    platform::ConsoleWriteLine(std::string("If there is a graphic for the ") + view_word +
                               " view of the object, enter its filename");
    if (!Ask("without the .GIF ending, or else press enter: ", kPictureNameLength, picture)) {
      return false;
    }
    if (picture.empty() || !SameDosName(picture, base_name)) break;
    platform::ConsoleWriteLine(
        "That is the model's own name: the model file would overwrite "
        "the picture. Please give the picture another name.");
  }
  if (picture.empty()) return true;
  const std::string handoff = model::ViewImageFileName(picture) + "\r\n" + picture + ".gif\r\n";
  platform::WriteFileOrStop("Temp.TMP", handoff);
  platform::RunCommand(command);  // a failed run shows later, when the picture is loaded
  return true;
}

bool CreateNewModel(VekState& state) {
  model::ViewPictures& pictures = state.pictures;
  pictures.HasPicture.fill(false);
  pictures.PictureName.fill("");
  if (!AskNewBaseName(state.BaseName)) return false;
  struct Step {
    model::View view;
    const char* word;
    const char* command;
  };
  const Step steps[] = {{model::kFront, "front", "/C picgrab.exe"},
                        {model::kLeft, "left", "/C Picgrab.exe"},
                        {model::kRight, "right", "/C Picgrab.exe"},
                        {model::kAbove, "above", "/C Picgrab.exe"}};
  for (const Step& s : steps) {
    std::string& name = pictures.PictureName[static_cast<std::size_t>(s.view)];
    if (!AskPicture(s.word, s.command, state.BaseName, name)) return false;
    pictures.HasPicture[static_cast<std::size_t>(s.view)] = !name.empty();
  }
  platform::ConsoleWriteLine("Begining data creation");
  platform::ConsoleWriteLine(state.BaseName);
  const std::uint8_t empty_model[] = {0, 0, 13, 10};
  platform::WriteFileOrStop(state.BaseName + ".gis", empty_model);
  platform::WriteFileOrStop(state.BaseName + ".img", model::ViewListBytes(pictures));
  platform::ConsoleWriteLine("Data creation complete");
  return true;
}

}  // namespace

void ShowBanner() {
  platform::ConsoleWriteLine("");
  platform::ConsoleWriteLine(
      "VEKv2  3-D object modeller for the 320x200 screen, by the vek developers");
  platform::ConsoleWriteLine("       http://vek.example.org/");
  platform::ConsoleWriteLine("");
}

bool StartupPass(VekState& state) {
  // 1. The font, from the working directory or the program's data folder.
  LoadFontFile(platform::ReadFileOrStop(DataFileName("font.dat")), state.glyphs);
  // 2–4.
  state.panel = PanelState{};
  state.undo = UndoRecord{};
  screen::ReadPalette(state.palettes.SavedPalette);
  state.view.ShowPoints = true;
  state.view.WireframeMode = false;
  state.DemoMode = false;
  // 5–7. The tables anew: every point slot unset, both counts 0.
  state.model = model::Model{};
  state.PaneSaveBuffer.assign(200 * 200, 0);
  state.entry = PointEntry{};
  state.view.ZoomFactor = 1.0;
  FillTrigTables(state.trig);

  // 8–9.
  if (!Ask("Enter the base file name, i.e. without the '.VEK' extension: ", kBaseNameLength,
           state.BaseName)) {
    return false;
  }
  if (state.BaseName.empty() && !CreateNewModel(state)) return false;

  // 10. The sample model.
  platform::SetTitleDetail(state.BaseName == "DEMO" || state.BaseName == "demo"
                               ? std::string("DEMO")
                               : state.BaseName + ".gis");
  std::string model_file = state.BaseName + ".gis";
  std::string view_list_file = state.BaseName + ".img";
  if (state.BaseName == "DEMO" || state.BaseName == "demo") {
    state.DemoMode = true;
    state.BaseName = "vek";
    model_file = DataFileName("vek.gis");
    view_list_file = DataFileName("vek.img");
  }

  // 11. Triangle colours are looked up now, while the display is still in text mode.
  const std::vector<std::uint8_t> model_bytes = platform::ReadFileOrStop(model_file);
  if (!model_bytes.empty()) {
    model::LoadModel(model_bytes, state.model);
    platform::ConsoleWriteLine(std::to_string(state.model.PointCount));
    platform::ConsoleWriteLine(std::to_string(state.model.TriangleCount));
  }
  // 12.
  platform::ConsoleWriteLine(state.BaseName + ".img");
  state.pictures = model::ReadViewList(platform::ReadFileOrStop(view_list_file));
  return true;
}

}  // namespace app
