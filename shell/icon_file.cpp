// Unpacking the icon file into the icon set, byte for byte as the run time's byte reader gives it.
#include "shell/icon_file.h"

#include <algorithm>

#include "platform/byte_reader.h"

namespace shell {

platform::FileTally LoadIconFile(std::span<const std::uint8_t> bytes, IconSet& icons) {
  icons = IconSet{};
  constexpr std::size_t kIconBytes = 32 * 4;
  const std::size_t in_file = std::min<std::size_t>(bytes.size() / kIconBytes, kIconCount);
  const platform::RecordCount whole{"icons", static_cast<int>(in_file), kIconCount};
  platform::ByteReader in(bytes);
  for (std::size_t n = 1; n <= kIconCount; ++n) {
    for (std::size_t column = 0; column < 32; ++column) {
      for (std::size_t b = 0; b < 4; ++b) {
        const std::uint8_t byte = in.Next();
        for (std::size_t k = 0; k < 8; ++k) {
          icons.icon[n][column][8 * b + k] = ((byte >> (7 - k)) & 1) != 0;
        }
      }
    }
  }
  return {whole};
}

}  // namespace shell
