// The reader takes the three palette bytes before it looks for the line end, so palette values
// 13 and 26 are colours like any other.
#include "model/view_image.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "screen/screen.h"

namespace model {
namespace {

// Counts above any real one (at most 10,000 pixels share an index) mark an index as taken.
constexpr std::int16_t kTaken = 20000;

}  // namespace

std::string ViewImageFileName(const std::string& picture_name) {
  return picture_name + ".gis";
}

ColourRoles ChooseColourRoles(const std::array<std::int16_t, 256>& colour_use_count) {
  std::array<std::int16_t, 256> count = colour_use_count;
  std::array<int, 4> picked{};
  for (int pick = 0; pick < 4; ++pick) {
    int candidate = pick == 0 ? 0 : picked[static_cast<std::size_t>(pick - 1)];
    for (int i = 0; i < 256; ++i) {
      bool taken = false;
      for (int k = 0; k < pick; ++k) taken = taken || picked[static_cast<std::size_t>(k)] == i;
      if (!taken &&
          count[static_cast<std::size_t>(i)] <= count[static_cast<std::size_t>(candidate)]) {
        candidate = i;
      }
    }
    picked[static_cast<std::size_t>(pick)] = candidate;
    count[static_cast<std::size_t>(candidate)] = kTaken;
  }
  ColourRoles roles;
  roles.ColourBlue = static_cast<std::uint8_t>(picked[0]);
  roles.ColourRed = static_cast<std::uint8_t>(picked[1]);
  roles.ColourWhite = static_cast<std::uint8_t>(picked[2]);
  roles.ColourBlack = static_cast<std::uint8_t>(picked[3]);
  return roles;
}

platform::FileTally LoadViewImage(std::span<const std::uint8_t> bytes, std::int16_t origin_x,
                                  std::int16_t origin_y, screen::Palette& working_palette,
                                  bool take_palette, ColourRoles& roles,
                                  platform::PixelFrame& frame) {
  platform::ByteReader in(bytes);
  platform::RecordCount entries{"palette entries", 0, 256};
  platform::RecordCount pixels{"pixels", 0, 100 * 100};
  for (int i = 0; i < 256; ++i) {
    if (in.Remaining() >= 3) ++entries.complete;
    const std::uint8_t r = in.Next();
    const std::uint8_t g = in.Next();
    const std::uint8_t b = in.Next();
    in.SkipLine();
    if (take_palette) {
      screen::SetPaletteEntry(static_cast<std::uint8_t>(i), r, g, b);
      working_palette[static_cast<std::size_t>(i)] = {r, g, b};
    }
  }
  std::array<std::int16_t, 256> colour_use_count{};
  // The pixels are single bytes, so those in the file are simply what remains of it.
  pixels.complete = static_cast<int>(std::min<std::size_t>(in.Remaining(), 100 * 100));
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 100; ++y) {
      const std::uint8_t v = in.Next();
      ++colour_use_count[v];
      screen::PutPixel(static_cast<std::int16_t>(origin_x + x),
                       static_cast<std::int16_t>(origin_y + y), v, frame);
    }
  }
  if (take_palette) roles = ChooseColourRoles(colour_use_count);
  return {entries, pixels};
}

}  // namespace model
