// A picture's pixels of one index share one colour, so the quantizer's index for any of them
// is that index's place in the shared palette.
#include "app/shared_palette.h"

#include <cstddef>
#include <vector>

#include "import/colour_quantizer.h"
#include "platform/platform.h"

namespace app {
namespace {

// The quantizer's k-th colour goes to the k-th index that is neither 0 nor 15.
std::uint8_t SharedIndex(std::uint8_t k) {
  const int index = k + 1 < kPointIndex ? k + 1 : k + 2;
  return static_cast<std::uint8_t>(index);
}

import::Rgb EightBits(const screen::PaletteEntry& e){return {
    platform::DacTo8Bits(e.red), platform::DacTo8Bits(e.green), platform::DacTo8Bits(e.blue)};
}  // namespace

}  // namespace app

bool PicturesSharePalette(const ViewPictureSet& pictures) {
  const ViewPicture* first = nullptr;
  for (const auto& p : pictures) {
    if (!p.has_value()) continue;
    if (first == nullptr) {
      first = &*p;
    } else if (p->palette != first->palette) {
      return false;
    }
  }
  return true;
}

SharedPalette BuildSharedPalette(const ViewPictureSet& pictures) {
  std::vector<import::Rgb> colours;
  for (const auto& p : pictures) {
    if (!p.has_value()) continue;
    for (std::uint8_t v : p->pixels) colours.push_back(EightBits(p->palette[v]));
  }
  const import::QuantizedPicture reduced = import::QuantizeColours(colours, kSharedColours);

  SharedPalette shared;
  // The DAC keeps 6 bits; the colours came from 6-bit entries, so the division gives them back.
  for (std::size_t k = 0; k < reduced.palette.size(); ++k) {
    const import::Rgb& c = reduced.palette[k];
    shared.palette[SharedIndex(static_cast<std::uint8_t>(k))] = {
        static_cast<std::uint8_t>(c.red / 4), static_cast<std::uint8_t>(c.green / 4),
        static_cast<std::uint8_t>(c.blue / 4)};
  }
  shared.palette[kBlankIndex] = {0, 0, 0};
  shared.palette[kPointIndex] = {63, 63, 63};

  shared.colours.mapped = true;
  std::size_t at = 0;
  for (int view = 0; view < model::kViewCount; ++view) {
    const auto& p = pictures[static_cast<std::size_t>(view)];
    if (!p.has_value()) continue;
    auto& map = shared.colours.index[static_cast<std::size_t>(view)];
    for (std::uint8_t v : p->pixels) map[v] = SharedIndex(reduced.indices[at++]);
  }
  return shared;
}

}  // namespace app
