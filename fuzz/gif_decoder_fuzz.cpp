// libFuzzer target: any bytes as a GIF file through the header reader and the LZW decoder into
// a frame. Besides the sanitizers' checks, the decoder's own bounds must hold after every code.
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/fuzz_check.h"
#include "import/gif_header.h"
#include "import/lzw_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  import::GifHeader header;
  if (import::ReadGifHeader(bytes, header) != import::GifHeaderStatus::kOk) return 0;
  auto frame = std::make_unique<platform::PixelFrame>();
  frame->fill(header.background);
  auto decoder = std::make_unique<import::LzwDecoder>();
  import::StartLzwDecoder(header, bytes, *decoder);
  for (;;) {
    const import::CodeResult result = import::DecodeNextCode(*decoder, *frame);
    const import::LzwDecoder& d = *decoder;
    fuzz::Require(d.next_code <= import::kTableSize, "the code table stays within its size");
    fuzz::Require(d.code_width <= import::kLargestCodeWidth, "codes stay within 12 bits");
    fuzz::Require(d.stack_count == 0, "every code's string is written out whole");
    fuzz::Require(d.position <= bytes.size(), "the reader stays within the file");
    if (result != import::CodeResult::kDrawn) break;
  }
  return 0;
}
