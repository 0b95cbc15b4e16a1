// The reader takes the three palette bytes before it looks for the line end, so palette values
// 13 and 26 are colours like any other.
#include "model/view_image.h"

#include <algorithm>

#include "platform/byte_reader.h"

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

ColourRoles ImageColourRoles(const ViewImage& image) {
  std::array<std::int16_t, 256> colour_use_count{};
  for (std::uint8_t v : image.pixels) ++colour_use_count[v];
  return ChooseColourRoles(colour_use_count);
}

ViewImage ReadViewImage(std::span<const std::uint8_t> bytes) {
  platform::ByteReader in(bytes);
  platform::RecordCount entries{"palette entries", 0, 256};
  platform::RecordCount pixels{"pixels", 0, 100 * 100};
  ViewImage image;
  for (platform::DacEntry& e : image.palette) {
    if (in.Remaining() >= 3) ++entries.complete;
    e.red = in.Next();
    e.green = in.Next();
    e.blue = in.Next();
    in.SkipLine();
  }
  // The pixels are single bytes, so those in the file are simply what remains of it.
  pixels.complete = static_cast<int>(std::min<std::size_t>(in.Remaining(), 100 * 100));
  for (std::uint8_t& v : image.pixels) v = in.Next();
  image.tally = {entries, pixels};
  return image;
}

}  // namespace model
