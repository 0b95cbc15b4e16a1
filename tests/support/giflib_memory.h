// giflib reading a GIF from bytes in memory: the tests' reference decoder and the decoder's
// benchmark open their files with it.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace testsupport {

struct GifMemorySource {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

inline int ReadGifMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* source = static_cast<GifMemorySource*>(gif->UserData);
  const std::size_t n =
      std::min(static_cast<std::size_t>(length), source->bytes.size() - source->pos);
  std::memcpy(buffer, source->bytes.data() + source->pos, n);
  source->pos += n;
  return static_cast<int>(n);
}

// giflib's handle on the source, which must outlive it; nullptr with giflib's error number.
inline GifFileType* OpenGifFromMemory(GifMemorySource& source, int& error) {
  return DGifOpen(&source, ReadGifMemory, &error);
}

}  // namespace testsupport
