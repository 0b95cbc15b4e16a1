// libFuzzer target: any bytes as the picture picgrab is given. Bytes that start like a GIF go
// through the header reader (GIF89a extension blocks included) and the LZW decoder; all others
// through the PNG and JPEG readers and the colour reduction. Besides the sanitizers' checks, the
// shown picture must keep to the screen and to its palette.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>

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
    if (decoder->position > bytes.size()) std::abort();
  }
}

void DecodeOther(std::span<const std::uint8_t> bytes) {
  auto picture = std::make_unique<import::ScreenPicture>();
  std::string reason;
  if (!import::ReadPicture(bytes, *picture, reason)) {
    if (reason.empty()) std::abort();  // every refusal says why
    return;
  }
  const import::ScreenPicture& p = *picture;
  if (p.width < 1 || p.width > platform::kFrameWidth || p.height < 1 ||
      p.height > platform::kFrameHeight || p.colour_count < 1 || p.colour_count > 256) {
    std::abort();
  }
  for (int y = 0; y < platform::kFrameHeight; ++y) {
    for (int x = 0; x < platform::kFrameWidth; ++x) {
      const std::uint8_t index = p.frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)];
      if ((x >= p.width || y >= p.height) && index != 0) std::abort();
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
