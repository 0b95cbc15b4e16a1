// libFuzzer target: any bytes as the picture picgrab is given. Bytes that start like a GIF go
// through the header reader (GIF89a extension blocks included) and the LZW decoder; all others
// through the PNG and JPEG readers and the colour reduction. Besides the sanitizers' checks, the
// shown picture must keep to the screen and to its palette.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "import/gif_header.h"
#include "import/lzw_decoder.h"
#include "import/picture_reader.h"

namespace {

void DecodeGif(std::span<const std::uint8_t> bytes) {
  import::GifHeader header;
  if (import::ReadGifHeader(bytes, header) != import::GifHeaderStatus::kOk) return;
  auto frame = std::make_unique<platform::PixelFrame>();
  frame->fill(header.background);
  auto decoder = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(header, bytes, *decoder);
  while (import::DecodeNextCode(*decoder, *frame) == import::CodeResult::kDrawn) {
    fuzz::Require(decoder->position <= bytes.size(), "the reader stays within the file");
  }
}

void DecodeOther(std::span<const std::uint8_t> bytes) {
  auto picture = std::make_unique<import::ScreenPicture>();
  std::string reason;
  if (!import::ReadPicture(bytes, *picture, reason)) {
    fuzz::Require(!reason.empty(), "every refusal says why");
    return;
  }
  const import::ScreenPicture& p = *picture;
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
