// libFuzzer target: any bytes as the icon file. The icons packed again give the file's first
// 1,792 bytes, each missing byte as 26, and the tally counts the whole 128-byte icons.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "shell/icon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto icons = std::make_unique<shell::IconSet>();
  const platform::FileTally tally = shell::LoadIconFile(std::span(data, size), *icons);
  fuzz::Require(tally.size() == 1 && tally[0].expected == 14 &&
                    tally[0].complete == static_cast<int>(std::min<std::size_t>(size / 128, 14)),
                "the tally counts whole icons");
  // Icon n, column c, byte b holds rows 8b…8b+7, the top one in bit 7.
  std::vector<std::uint8_t> packed;
  for (std::size_t n = 1; n <= 14; ++n) {
    for (std::size_t c = 0; c < 32; ++c) {
      for (std::size_t b = 0; b < 4; ++b) {
        std::uint8_t byte = 0;
        for (std::size_t k = 0; k < 8; ++k) {
          if (icons->icon[n][c][8 * b + k]) byte = static_cast<std::uint8_t>(byte | (0x80 >> k));
        }
        packed.push_back(byte);
      }
    }
  }
  for (std::size_t i = 0; i < packed.size(); ++i) {
    fuzz::Require(packed[i] == (i < size ? data[i] : 26), "the icons are the file's bits");
  }
  return 0;
}
