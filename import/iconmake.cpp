// iconmake: packs the icon sheet "icons3.gif" into the one-bit icon file the modeller draws its
// icon panel from.
#include "import/gif_decoder.h"
#include "import/icon_sheet.h"
#include "platform/platform.h"
#include "screen/screen.h"

int main() {
  platform::Init("iconmake");
  platform::ConsoleWriteLine("I was run");
  screen::Palette palette;  // the sheet's, as shown; the icon file holds no colour
  const bool shown = import::DecodeGifToScreen("icons3.gif", palette);
  if (!shown) platform::Exit(0);
  import::PackIconSheet();
  screen::SetTextMode();
  platform::Exit(0);
}
