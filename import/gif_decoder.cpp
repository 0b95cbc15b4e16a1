// The program side of the decoder: the file, the console dialogue, the mode switch, the palette
// load and the key check between codes.
#include "import/gif_decoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "import/gif_header.h"
#include "import/lzw_decoder.h"
#include "platform/dos_file.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace import {
namespace {

// Asks whether to go on with a signature other than GIF87a; an empty answer or the end of the
// input is a no.
bool ProceedAnyway(const std::string& signature) {
  platform::ConsoleWriteLine("Warning, the " + signature + " protocol is being used.");
  platform::ConsoleWrite("Proceed anyway(Y/N)?");
  std::string answer;
  return platform::ConsoleReadLine(answer) && platform::AnswerIsYes(answer);
}

}  // namespace

void LoadPictureColours(const std::array<platform::DacEntry, 256>& colours, int colour_count,
                        screen::Palette& shown) {
  screen::Palette palette = colours;
  for (int i = std::max(colour_count, 0); i < 256; ++i) {
    palette[static_cast<std::size_t>(i)] = shown[static_cast<std::size_t>(i)];
  }
  screen::WritePalette(palette);
  shown = screen::KeptPalette(palette);
}

bool DecodeGifToScreen(std::string_view file_name, screen::Palette& shown) {
  platform::ConsoleWriteLine("FName " + std::string(file_name));
  const std::vector<std::uint8_t> bytes = platform::ReadFileOrStop(file_name);

  GifHeader header;
  const GifHeaderStatus status = ReadGifHeader(bytes, header);
  if (header.signature.size() < kGif87aSignature.size()) {
    platform::RuntimeError(platform::kDiskReadError, file_name);
  }
  if (header.signature != kGif87aSignature && !ProceedAnyway(header.signature)) return false;
  if (header.interlaced) platform::ConsoleWriteLine("Image is interlaced!");
  switch (status) {
    case GifHeaderStatus::kOk:
      break;
    case GifHeaderStatus::kShortFile:
      platform::RuntimeError(platform::kDiskReadError, file_name);
    case GifHeaderStatus::kBadAspect:
    case GifHeaderStatus::kNoImage:
    case GifHeaderStatus::kBadExtension:
    // The tables hold codes of up to 12 bits: other code sizes are refused like any file the
    // decoder cannot read, before the screen changes.
    case GifHeaderStatus::kBadCodeSize:
      platform::ConsoleWriteLine("Bad file.");
      return false;
  }

  screen::SetGraphicsMode();
  shown = screen::GraphicsModePalette();
  screen::ClearFrame(screen::VgaFrame(), header.background);
  LoadPictureColours(header.palette, header.colour_count, shown);

  // The tables are too big for the stack of a small machine; they live for this decode only.
  const auto decoder = std::make_unique<LzwDecoder>();
  StartLzwDecoder(header, bytes, *decoder);
  for (;;) {
    const CodeResult result = DecodeNextCode(*decoder, screen::VgaFrame());
    if (result == CodeResult::kShortFile) {
      platform::RuntimeError(platform::kDiskReadError, file_name);
    }
    // The end code, or corrupt data whose string never ends: the picture so far stays.
    if (result != CodeResult::kDrawn) break;
    // A key stops the decoding and stays in the buffer for the caller.
    if (platform::KeyWaiting()) break;
  }
  return true;
}

}  // namespace import
