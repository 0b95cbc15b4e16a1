// The decoding core as the decoder's documentation writes it: one bit per call, the string
// stack popped through the clipped put pixel by pixel. Slow and plain, it is what the decoder
// is compared with on streams made to order, corrupt ones included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "import/gif_header.h"
#include "import/lzw_decoder.h"
#include "platform/pixel_frame.h"

namespace import_test {

struct ReferenceDecode {
  import::CodeResult result = import::CodeResult::kShortFile;
  platform::PixelFrame frame{};
  std::size_t bytes_used = 0;  // file bytes consumed when the decoding stopped
  int codes = 0;               // codes that drew (a clear with the code after it counts once)
};

// Decodes the image data after a sound header into a frame filled with the background, to the
// end code or the first failure, with at most max_codes drawing codes.
ReferenceDecode DecodeWrittenProcedure(const import::GifHeader& header,
                                       std::span<const std::uint8_t> bytes, int max_codes);

}  // namespace import_test
