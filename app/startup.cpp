// The dialogue keeps the original prompts word for word. Two answers that would destroy a file
// are asked about or refused: a new model named like an existing one, and a picture named like
// the model (its view image and the model file would be one file).
#include "app/startup.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "app/picture_file.h"
#include "app/save_dialog.h"
#include "import/handoff_file.h"
#include "model/model_check.h"
#include "model/model_file.h"
#include "model/view_image.h"
#include "platform/dos_file.h"
#include "platform/file_tally.h"
#include "platform/folder_lock.h"
#include "platform/open_lock.h"
#include "platform/platform.h"
#include "platform/shown_text.h"
#include "render/trig_tables.h"
#include "screen/palette_copy.h"
#include "screen/screen.h"
#include "shell/data_file.h"
#include "shell/font_file.h"
#include "shell/view_images.h"

namespace app {

// The shell's state, input and drawing are this layer's vocabulary.
using namespace shell;

namespace {

constexpr std::size_t kBaseNameLength = 7;
constexpr std::size_t kPictureNameLength = 255;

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
    platform::ConsoleClosingLine("End of input: vek stops.");
    return false;
  }
  // A name is cut between characters, never inside one: half a UTF-8 character is no file name.
  answer = std::string(platform::FirstCharacters(answer, keep));
  return true;
}

// "process 4242", and the host when it is another.
std::string ProcessText(const platform::LockHolder& holder) {
  std::string text = "process " + std::to_string(holder.pid);
  if (holder.host != platform::ThisProcess().host) text += " on " + holder.host;
  return text;
}

constexpr std::uint8_t kEmptyModel[] = {0, 0, 13, 10};

// The new model's name. It is reserved the moment it is given: the model file is created empty
// then, with its open lock, so that another new model of that name made meanwhile is asked about
// it here and never later overwrites it (a dialogue that ends before the model is made takes the
// reservation back). A name that already has a model file is only taken when the user says so,
// and is emptied then.
bool AskNewBaseName(VekState& state) {
  std::string& base_name = state.BaseName;
  while (true) {
    if (!Ask("Please enter a new base file name less than 7 characters long:", kBaseNameLength,
             base_name)) {
      return false;
    }
    const std::string file = base_name + ".gis";
    if (platform::ReserveNewModel(file, kEmptyModel)) {
      state.files.locked_model = file;
      return true;
    }
    if (const std::optional<platform::LockHolder> other = platform::OpenLockHolder(file)) {
      platform::ConsoleWriteLine("The model " + file + " is open in another vek (" +
                                 ProcessText(*other) + ").");
    }
    std::string yes;
    if (!Ask("The model " + file + " exists already. Replace it (Y/N)?", 255, yes)) return false;
    if (!platform::AnswerIsYes(yes)) continue;
    // Replaced now, when the user said so, never later over what another program saved
    // meanwhile (which that program's next save then asks about).
    {
      const platform::FolderLock folder(file);
      platform::ReplaceFileOrStop(file, kEmptyModel);
    }
    if (!platform::TakeOpenLock(file)) state.files.locked_model = file;
    return true;
  }
}

// Takes the open lock of an existing model. When another running vek has the model open, the
// user is told and chooses; open is false when the answer was no. False at the end of input.
bool LockModelOrAsk(VekState& state, const std::string& file, bool& open) {
  const std::optional<platform::LockHolder> other = platform::TakeOpenLock(file);
  open = !other;
  if (open) {
    state.files.locked_model = file;
    return true;
  }
  std::string yes;
  if (!Ask("The model " + file + " is open in another vek (" + ProcessText(*other) +
               "). Open it anyway (Y/N)?",
           255, yes)) {
    return false;
  }
  open = platform::AnswerIsYes(yes);
  return true;
}

const char* ViewWord(model::View view) {
  switch (view) {
    case model::kAbove:
      return "above";
    case model::kFront:
      return "front";
    case model::kLeft:
      return "left";
    case model::kRight:
      break;
  }
  return "right";
}

// Asks for one view's picture and has picgrab turn it into a view image. A name with no picture
// behind it is asked for again; a picture picgrab made no view image of leaves the view blank.
bool AskPicture(model::View view, const char* command, const std::string& base_name,
                std::string& picture) {
  const char* view_word = ViewWord(view);
  std::optional<std::string> picture_file;
  while (true) {
    platform::ConsoleWriteLine(std::string("If there is a graphic for the ") + view_word +
                               " view of the object, enter its filename");
    if (!Ask("without the .GIF ending, or else press enter: ", kPictureNameLength, picture)) {
      return false;
    }
    if (picture.empty()) return true;
    if (platform::SameDosName(picture, base_name)) {
      platform::ConsoleWriteLine(
          "That is the model's own name: the model file would overwrite "
          "the picture. Please give the picture another name.");
      continue;
    }
    picture_file = FindPictureFile(picture);
    if (!picture_file) {
      platform::ConsoleWriteLine("There is no picture " + picture +
                                 ".gif (nor .png, .jpg, .jpeg) here. Please give another name, "
                                 "or press enter for none.");
      continue;
    }
    // The view image replaces a file of its name. One of a view image's size was made from this
    // picture before (a model file is far smaller) and is replaced as ever; anything else may be
    // another model's file and is only replaced when the user says so.
    const std::string image = model::ViewImageFileName(picture);
    const std::optional<std::string> existing = platform::ResolveFileName(image);
    const std::optional<platform::FileStamp> stamp = platform::StampOfFile(image);
    if (!existing || (stamp && stamp->size == model::kViewImageSize)) break;
    std::string yes;
    if (!Ask("The file " + *existing + " exists already and is not a view image of " +
                 *picture_file + ". Replace it (Y/N)?",
             255, yes)) {
      return false;
    }
    if (platform::AnswerIsYes(yes)) break;
  }
  const std::string view_image = model::ViewImageFileName(picture);
  const std::optional<platform::FileStamp> before = platform::StampOfFile(view_image);
  // The names go to this run of picgrab alone, never through a file another vek in the folder
  // writes too.
  platform::RunCommandHandingOver(command, import::HandoffBytes({view_image, *picture_file}));
  // picgrab may refuse the picture (or not run at all): a view image it did not write now, an
  // old one included, is not this picture's.
  const std::optional<platform::FileStamp> after = platform::StampOfFile(view_image);
  if (!after || (before && *before == *after)) {
    platform::ConsoleNoticeLine("No view image was made of " + *picture_file + ": the " +
                                view_word + " view stays blank.");
    picture.clear();
  }
  return true;
}

// Every view image the view list names is there to be read; a view whose image is not is left
// blank, with a line saying which file is missing.
void CheckViewImages(model::ViewPictures& pictures) {
  for (const shell::ViewImageFile& f : shell::ReadViewImages(pictures)) {
    if (f.read.dos_error == 0) {
      // A picture cut or short is said here, in text mode, where the line can be read.
      platform::ReportCutFile(f.file, f.read);
      platform::ReportShortFile(f.file, f.image.tally);
      continue;
    }
    const auto v = static_cast<std::size_t>(f.view);
    platform::ConsoleNoticeLine(
        "The view image " + f.file + " of the " + ViewWord(f.view) + " view cannot be read (" +
        std::string(platform::DosErrorText(f.read.dos_error)) + "): that pane stays blank.");
    pictures.HasPicture[v] = false;
    pictures.PictureName[v].clear();
  }
}

// A session that a signal (or a save that could not be made) ended left the model in its
// recovery files; several sessions each left their own. Each is offered in turn: the user
// chooses one to open, or deletes it. Declined, it stays, and the question comes again next
// time. False at the end of standard input.
bool AskAboutRecovery(const std::string& base_name, std::string& open_recovery) {
  open_recovery.clear();
  for (const std::string& recovery : FoundRecoveryBaseNames(base_name)) {
    platform::ConsoleWriteLine("A recovery file " + recovery +
                               ".gis exists: the model as it was when vek was last stopped.");
    std::string answer;
    if (!Ask("Open the recovery file instead of " + base_name + ".gis (Y/N/D)?", 255, answer)) {
      return false;
    }
    const int choice = answer.empty() ? 'N' : std::toupper(static_cast<unsigned char>(answer[0]));
    if (choice == 'Y') {
      open_recovery = recovery;
      return true;
    }
    if (choice == 'D') {
      RemoveRecoveryFiles(recovery);
      platform::ConsoleWriteLine("The recovery files " + recovery + ".gis and " + recovery +
                                 ".rwx are deleted.");
    } else {
      platform::ConsoleWriteLine("The recovery files stay; they are offered again next time.");
    }
  }
  return true;
}

bool CreateNewModel(VekState& state) {
  model::ViewPictures& pictures = state.pictures;
  pictures.HasPicture.fill(false);
  pictures.PictureName.fill("");
  if (!AskNewBaseName(state)) return false;
  struct Step {
    model::View view;
    const char* command;
  };
  const Step steps[] = {{model::kFront, "/C picgrab.exe"},
                        {model::kLeft, "/C Picgrab.exe"},
                        {model::kRight, "/C Picgrab.exe"},
                        {model::kAbove, "/C Picgrab.exe"}};
  for (const Step& s : steps) {
    std::string& name = pictures.PictureName[static_cast<std::size_t>(s.view)];
    if (!AskPicture(s.view, s.command, state.BaseName, name)) return false;
    pictures.HasPicture[static_cast<std::size_t>(s.view)] = !name.empty();
  }
  platform::ConsoleWriteLine("Begining data creation");
  platform::ConsoleWriteLine(state.BaseName);
  // The model file holds the empty model since its name was given.
  {
    const std::string file = state.BaseName + ".gis";
    const platform::FolderLock folder(file);
    platform::KeepReservedModel(file);
    platform::ReplaceFileOrStop(state.BaseName + ".img", model::ViewListBytes(pictures));
  }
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

bool StartupPass(VekState& state, const std::optional<std::string>& answer) {
  // The font, from the working directory or the program's data folder.
  const std::string font_file = DataFileName("font.dat");
  platform::ReportShortFile(
      font_file,
      LoadFontFile(platform::ReadFileOrStop(font_file, kMostFontFileBytes), state.glyphs));
  // Each pass starts a session afresh: no panel choice, no undo, the palette as found. The
  // start-up always runs in text mode (vek starts in it, and a new model goes back to it before
  // the next pass), so the palette found is the text mode's.
  state.recovery_opened.clear();
  state.panel = PanelState{};
  state.undo = model::Edit{};
  state.palettes.SavedPalette = screen::TextModePalette();
  state.view.ShowPoints = true;
  state.view.WireframeMode = false;
  state.DemoMode = false;
  // The tables anew: every point slot unset, both counts 0.
  state.model = model::Model{};
  state.PaneSaveBuffer.assign(200 * 200, 0);
  state.entry = PointEntry{};
  state.view.ZoomFactor = 1.0;
  render::FillTrigTables(state.trig);

  // A model another vek has open is said; declined, the first question comes again.
  constexpr std::string_view kBasePrompt =
      "Enter the base file name, i.e. without the '.VEK' extension: ";
  state.files = SharedFiles{};
  bool created = false;
  std::optional<std::string> given = answer;
  while (true) {
    if (given) {
      // Shown as if typed, so the dialogue reads the same; a name longer than a typed answer
      // keeps is kept whole, since it names a file that is there.
      platform::ConsoleWriteLine(std::string(kBasePrompt) + *given);
      state.BaseName = *given;
      given.reset();
    } else if (!Ask(kBasePrompt, kBaseNameLength, state.BaseName)) {
      return false;
    }
    created = state.BaseName.empty();
    if (created) {
      if (!CreateNewModel(state)) return false;
      break;
    }
    if (state.BaseName == "DEMO" || state.BaseName == "demo") break;
    bool open = false;
    if (!LockModelOrAsk(state, state.BaseName + ".gis", open)) return false;
    if (open) break;
  }

  // "DEMO" opens the sample model from the data folder and runs it by itself.
  const bool demo = state.BaseName == "DEMO" || state.BaseName == "demo";
  platform::SetTitleDetail(demo ? std::string("DEMO") : state.BaseName + ".gis");
  std::string model_file = state.BaseName + ".gis";
  std::string view_list_file = state.BaseName + ".img";
  if (demo) {
    state.DemoMode = true;
    state.BaseName = "vek";
    model_file = DataFileName("vek.gis");
    view_list_file = DataFileName("vek.img");
  }

  // The model and its view list are read under the folder's lock, so both come from one save.
  std::vector<std::uint8_t> model_bytes;
  platform::ReadResult view_list;
  {
    const platform::FolderLock folder(model_file);
    model_bytes = platform::ReadFileOrStop(model_file, model::kMostModelFileBytes);
    state.files.model_file = model_file;
    state.files.model_stamp = platform::StampOfFile(model_file);
    view_list = platform::ReadFile(view_list_file, platform::kMostTextFileBytes);
  }
  std::string model_read = model_file;  // the file the model is read from
  if (!state.DemoMode && !created) {
    if (!AskAboutRecovery(state.BaseName, state.recovery_opened)) return false;
    if (!state.recovery_opened.empty()) {
      model_read = state.recovery_opened + ".gis";
      model_bytes = platform::ReadFileOrStop(model_read, model::kMostModelFileBytes);
    }
  }
  if (!model_bytes.empty()) {
    const platform::FileTally tally = model::LoadModel(model_bytes, state.model);
    // The triangles take their components from the display palette of the moment, the text
    // mode's (a picgrab run for a new model's picture gives the DAC back as it found it).
    model::SetTriangleComponents(state.model, screen::TextModePalette());
    platform::ReportShortFile(model_read, tally);
    // No triangle may name a point the model does not have: such a one is left out.
    for (const model::DroppedTriangle& d : model::DropUnsoundTriangles(state.model)) {
      platform::ConsoleNoticeLine(model::DroppedTriangleLine(d, state.model.PointCount));
    }
    platform::ConsoleWriteLine(std::to_string(state.model.PointCount));
    platform::ConsoleWriteLine(std::to_string(state.model.TriangleCount));
  } else {
    platform::ConsoleWriteLine("The model file " + model_read +
                               " is empty: the model starts with no points and no triangles.");
  }
  // A missing view list or view image leaves panes blank; a model always opens.
  platform::ConsoleWriteLine(state.BaseName + ".img");
  if (view_list.dos_error != 0) {
    platform::ConsoleNoticeLine("The view list " + view_list_file + " cannot be read (" +
                                std::string(platform::DosErrorText(view_list.dos_error)) +
                                "): the panes stay blank.");
    state.pictures = model::ViewPictures{};
  } else {
    platform::ReportCutFile(view_list_file, view_list);
    state.pictures = model::ReadViewList(view_list.bytes);
  }
  state.files.listed_pictures = state.pictures;
  CheckViewImages(state.pictures);
  return true;
}

}  // namespace app
