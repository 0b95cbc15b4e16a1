// libFuzzer target: any bytes as the picture picgrab is given. Bytes that start like a GIF go
// through the header reader (GIF89a extension blocks included) and the LZW decoder both ways it
// is called; all others through the PNG and JPEG readers (EXIF orientation, CMYK, reading at a
// fraction), the scaling to the screen and the colour reduction. Besides the sanitizers'
// checks, the kept picture must keep to its bound and the shown one to the screen and its
// palette.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "import/gif_header.h"
#include "import/lzw_decoder.h"
#include "import/picture_reader.h"
#include "import/picture_view.h"

namespace {

// The whole image in one call, as the benchmark times it, against the code-at-a-time loop the
// programs run (which the GIF target checks after every code): the same frame, the same end and
// the same place in the file.
void DecodeGif(std::span<const std::uint8_t> bytes) {
  import::GifHeader header;
  if (import::ReadGifHeader(bytes, header) != import::GifHeaderStatus::kOk) return;
  auto whole = std::make_unique<platform::PixelFrame>();
  auto by_code = std::make_unique<platform::PixelFrame>();
  whole->fill(header.background);
  by_code->fill(header.background);
  auto at_once = std::make_unique<import::LzwDecoder>();
  auto stepped = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(header, bytes, *at_once);
  import::StartLzwDecoder(header, bytes, *stepped);
  const import::CodeResult end = import::DecodeToEnd(*at_once, *whole);
  import::CodeResult last = import::CodeResult::kDrawn;
  while (last == import::CodeResult::kDrawn) last = import::DecodeNextCode(*stepped, *by_code);
  fuzz::Require(at_once->position <= bytes.size(), "the reader stays within the file");
  fuzz::Require(end == last, "both ways end alike");
  fuzz::Require(at_once->position == stepped->position, "both ways stop at the same byte");
  fuzz::Require(*whole == *by_code, "both ways draw the same picture");
}

void CheckScreen(const import::ScreenPicture& p) {
  fuzz::Require(p.width >= 1 && p.width <= platform::kFrameWidth && p.height >= 1 &&
                    p.height <= platform::kFrameHeight,
                "the shown part is on the screen");
  fuzz::Require(p.colour_count >= 1 && p.colour_count <= 256, "the palette has 1-256 colours");
  for (int y = 0; y < platform::kFrameHeight; ++y) {
    for (int x = 0; x < platform::kFrameWidth; ++x) {
      const std::uint8_t index = p.frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)];
      if (x >= p.width || y >= p.height) {
        fuzz::Require(index == 0, "the screen past the picture is index 0");
      }
    }
  }
}

// The picture whole, then fitted to the screen and, for a picture larger than the screen,
// one step up from the square's start position and at its own size.
void DecodeOther(std::span<const std::uint8_t> bytes) {
  auto picture = std::make_unique<import::WholePicture>();
  std::string reason;
  if (!import::ReadPicture(bytes, *picture, reason)) {
    fuzz::Require(!reason.empty(), "every refusal says why");
    return;
  }
  const import::WholePicture& p = *picture;
  const auto pixels = static_cast<std::uint64_t>(p.width) * static_cast<std::uint64_t>(p.height);
  fuzz::Require(p.width >= 1 && p.height >= 1 && pixels <= import::kLargestKeptPixels,
                "the kept picture is within its bound");
  fuzz::Require(
      p.indexed ? p.indices.size() == pixels && !p.palette.empty() : p.colours.size() == pixels,
      "every pixel is there");
  auto screen = std::make_unique<import::ScreenPicture>();
  import::PictureView view = import::FittedView(p);
  import::ShowPicture(p, view, *screen);
  CheckScreen(*screen);
  if (import::ZoomView(p, 1, 50, 50, view)) {
    import::ShowPicture(p, view, *screen);
    CheckScreen(*screen);
    view.step = view.steps;
    import::ShowPicture(p, view, *screen);
    CheckScreen(*screen);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (size >= 3 && std::memcmp(data, "GIF", 3) == 0) {
    DecodeGif(bytes);
  } else {
    DecodeOther(bytes);
  }
  return 0;
}
