// The program side of the PNG and JPEG readers: which file a name means, the console lines, the
// mode switch and the palette load.
#include "import/picture_decoder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "import/gif_decoder.h"
#include "import/picture_reader.h"
#include "platform/dos_file.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace import {
namespace {

constexpr std::string_view kGifExtension = ".gif";

// The length test comes first because the unsigned subtraction would wrap for a name shorter than
// the ending.
bool EndsWithAnyCase(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() &&
         platform::SameDosName(name.substr(name.size() - ending.size()), ending);
}

bool IsGifName(std::string_view name) {
  return EndsWithAnyCase(name, kGifExtension);
}

// Only the name is judged here; ReadPicture goes by the first bytes, so a JPEG named ".png" is
// still read.
bool IsOtherPictureName(std::string_view name) {
  for (std::string_view extension : kOtherPictureExtensions) {
    if (EndsWithAnyCase(name, extension)) return true;
  }
  return false;
}

}  // namespace

// With only "Cat.jpg" on disk, "Cat.gif" gives the stem "Cat", misses "Cat.png" and returns
// "Cat.jpg".
std::string PictureFileFor(std::string_view file_name) {
  const std::string name(file_name);
  if (!IsGifName(name) || platform::ResolveFileName(name)) return name;
  const std::string stem = name.substr(0, name.size() - kGifExtension.size());
  for (std::string_view extension : kOtherPictureExtensions) {
    const std::string other = stem + std::string(extension);
    if (platform::ResolveFileName(other)) return other;
  }
  return name;
}

// Needs graphics mode already set and shown already filled, since registers past the picture's
// colours keep shown's values.
void ShowPhoto(const ShownPhoto& photo, screen::Palette& shown) {
  // The frame is too big for the stack of a small machine.
  const auto screen = std::make_unique<ScreenPicture>();
  ShowPicture(photo.picture, photo.view, *screen);
  // The whole frame is replaced, so nothing of an earlier view remains where this one does not
  // reach.
  screen::VgaFrame() = screen->frame;
  LoadPictureColours(screen->palette, screen->colour_count, shown);
}

bool DecodePictureToScreen(std::string_view file_name, std::unique_ptr<ShownPhoto>& photo,
                           screen::Palette& shown) {
  // Emptied first, so a GIF or a refused picture leaves no earlier photo behind.
  photo.reset();
  const std::string name = PictureFileFor(file_name);
  if (!IsOtherPictureName(name)) return DecodeGifToScreen(name, shown);

  platform::ConsoleWriteLine("FName " + name);
  const std::vector<std::uint8_t> bytes = platform::ReadFileOrStop(name);
  auto read = std::make_unique<ShownPhoto>();
  std::string reason;
  // Read before the mode switch, so a refusal can still print its reason in text mode.
  if (!ReadPicture(bytes, read->picture, reason)) {
    platform::ConsoleWriteLine("Bad file.");
    platform::ConsoleWriteLine(reason);
    return false;
  }
  // The zoom steps come from the size just read: 640×400 fits at 1/2, which gives 2 steps.
  read->view = FittedView(read->picture);
  screen::SetGraphicsMode();
  shown = screen::GraphicsModePalette();
  ShowPhoto(*read, shown);
  photo = std::move(read);
  return true;
}

}  // namespace import
