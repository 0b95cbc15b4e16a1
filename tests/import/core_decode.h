// Runs the decoding core on a file's bytes the way the decoder does on the screen: a frame
// filled with the background index, then every code to the end code or the first failure.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "import/gif_header.h"
#include "import/lzw_decoder.h"
#include "platform/pixel_frame.h"

namespace import_test {

struct CoreDecode {
  import::GifHeaderStatus status = import::GifHeaderStatus::kShortFile;
  import::CodeResult result = import::CodeResult::kShortFile;  // when the header was read
  import::GifHeader header;
  platform::PixelFrame frame{};
  std::size_t bytes_used = 0;  // file bytes consumed up to the end code
};

inline CoreDecode DecodeCore(std::span<const std::uint8_t> bytes) {
  CoreDecode c;
  c.status = import::ReadGifHeader(bytes, c.header);
  if (c.status != import::GifHeaderStatus::kOk) return c;
  c.frame.fill(c.header.background);
  auto decoder = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(c.header, bytes, *decoder);
  c.result = import::DecodeToEnd(*decoder, c.frame);
  c.bytes_used = decoder->position;
  return c;
}

}  // namespace import_test
