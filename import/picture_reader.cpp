// From the shown part of a PNG or JPEG to screen indices and a DAC palette.
#include "import/picture_reader.h"

#include <cstddef>

#include "import/colour_quantizer.h"
#include "import/jpeg_reader.h"
#include "import/png_reader.h"
#include "import/shown_picture.h"

namespace import {
namespace {

// The DAC keeps 6 bits; a GIF's colour table is divided the same way.
platform::DacEntry ToDac(const Rgb& c) {
  return {static_cast<std::uint8_t>(c.red / 4), static_cast<std::uint8_t>(c.green / 4),
          static_cast<std::uint8_t>(c.blue / 4)};
}

void Place(const ShownPart& part, const std::vector<std::uint8_t>& indices,
           const std::vector<Rgb>& palette, ScreenPicture& picture) {
  picture = ScreenPicture{};
  picture.width = part.width;
  picture.height = part.height;
  picture.colour_count = static_cast<int>(palette.size());
  for (std::size_t i = 0; i < palette.size(); ++i) picture.palette[i] = ToDac(palette[i]);
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      picture.frame[static_cast<std::size_t>(y * platform::kFrameWidth + x)] =
          indices[static_cast<std::size_t>(y * part.width + x)];
    }
  }
}

}  // namespace

bool ReadPicture(std::span<const std::uint8_t> bytes, ScreenPicture& picture, std::string& reason) {
  ShownPart part;
  if (LooksLikePng(bytes)) {
    if (!ReadPngPicture(bytes, part, reason)) return false;
  } else if (LooksLikeJpeg(bytes)) {
    if (!ReadJpegPicture(bytes, part, reason)) return false;
  } else {
    reason = "neither a PNG nor a JPEG picture";
    return false;
  }
  if (part.indexed) {
    Place(part, part.indices, part.palette, picture);
  } else {
    const QuantizedPicture reduced = QuantizeColours(part.colours, kReducedColours);
    Place(part, reduced.indices, reduced.palette, picture);
  }
  return true;
}

}  // namespace import
