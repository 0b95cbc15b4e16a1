// libFuzzer target: any bytes as a view image, drawn at a pane's origin with its palette taken.
// Only the pane's 100×100 pixels change, the DAC holds the palette the reader kept, the four
// colour roles are four different least-used indices of the picture, the tally agrees with what
// was read, and a file in picgrab's layout is drawn pixel for pixel.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/dac_machine.h"
#include "fuzz/fuzz_check.h"
#include "model/view_image.h"
#include "model/view_list.h"
#include "platform/platform.h"
#include "screen/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartDacMachine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the pane, the rest is the file.
  if (size == 0) return 0;
  const auto& origin = model::kPictureOrigin[data[0] % model::kViewCount];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);

  constexpr std::uint8_t kUntouched = 77;
  auto frame = std::make_unique<platform::PixelFrame>();
  frame->fill(kUntouched);
  screen::Palette working{};
  model::ColourRoles roles;
  const platform::FileTally tally =
      model::LoadViewImage(bytes, origin[0], origin[1], working, true, roles, *frame);

  std::array<int, 256> count{};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t v =
          screen::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), *frame);
      const bool inside =
          x >= origin[0] && x < origin[0] + 100 && y >= origin[1] && y < origin[1] + 100;
      if (inside) ++count[v];
      if (!inside) fuzz::Require(v == kUntouched, "only the pane's pixels are drawn");
    }
  }
  for (int i = 0; i < 256; ++i) {
    const platform::DacEntry e = platform::DacRead(static_cast<std::uint8_t>(i));
    const screen::PaletteEntry& w = working[static_cast<std::size_t>(i)];
    fuzz::Require(e.red == (w.red & 63) && e.green == (w.green & 63) && e.blue == (w.blue & 63),
                  "the DAC holds the palette the reader kept, in its 6 bits");
  }
  const std::array<int, 4> picked = {roles.ColourBlue, roles.ColourRed, roles.ColourWhite,
                                     roles.ColourBlack};
  for (std::size_t k = 0; k < 4; ++k) {
    for (std::size_t j = 0; j < k; ++j) fuzz::Require(picked[k] != picked[j], "roles differ");
    // Each pick is the least used of the indices not picked before it.
    for (int i = 0; i < 256; ++i) {
      if (std::find(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(k), i) !=
          picked.begin() + static_cast<std::ptrdiff_t>(k)) {
        continue;
      }
      fuzz::Require(
          count[static_cast<std::size_t>(picked[k])] <= count[static_cast<std::size_t>(i)],
          "a role is a least-used index");
    }
  }
  fuzz::Require(tally.size() == 2 && tally[0].expected == 256 && tally[1].expected == 10000 &&
                    tally[0].complete >= 0 && tally[0].complete <= 256 && tally[1].complete >= 0 &&
                    tally[1].complete <= 10000,
                "the tally counts palette entries and pixels");
  fuzz::Require(platform::FileIsWhole(tally) == (tally[1].complete == 10000),
                "the file is whole when its last pixel is in it");
  // A file laid out as picgrab writes it (every palette line ended by CR LF, then the pixels)
  // is whole, and its pixels are drawn column by column from the origin.
  bool laid_out = bytes.size() >= model::kViewImageSize - 2;
  for (std::size_t i = 0; laid_out && i < 256; ++i) {
    laid_out = bytes[5 * i + 3] == 13 && bytes[5 * i + 4] == 10;
  }
  if (laid_out) {
    fuzz::Require(platform::FileIsWhole(tally), "a file of the full layout is whole");
    for (int x = 0; x < 100; ++x) {
      for (int y = 0; y < 100; ++y) {
        const std::uint8_t v = screen::GetPixel(static_cast<std::int16_t>(origin[0] + x),
                                                static_cast<std::int16_t>(origin[1] + y), *frame);
        fuzz::Require(v == bytes[static_cast<std::size_t>(1280 + 100 * x + y)],
                      "pixels go column by column from the origin");
      }
    }
  }
  return 0;
}
