// Chooses the reader of a PNG or JPEG file by its first bytes.
#include "import/picture_reader.h"

#include "import/jpeg_reader.h"
#include "import/png_reader.h"

namespace import {

bool ReadPicture(std::span<const std::uint8_t> bytes, WholePicture& picture, std::string& reason) {
  if (LooksLikePng(bytes)) return ReadPngPicture(bytes, picture, reason);
  if (LooksLikeJpeg(bytes)) return ReadJpegPicture(bytes, picture, reason);
  picture = WholePicture{};
  reason = "neither a PNG nor a JPEG picture";
  return false;
}

}  // namespace import
