// The PNG and JPEG readers where libpng and libjpeg are not there to link (the web page: Debian's
// emscripten brings neither): every such picture is refused with the reason.
#include "import/jpeg_reader.h"
#include "import/png_reader.h"

namespace import {

bool ReadPngPicture(std::span<const std::uint8_t>, WholePicture& picture, std::string& reason) {
  picture = WholePicture{};
  reason = "PNG pictures are not read in this build";
  return false;
}

bool ReadJpegPicture(std::span<const std::uint8_t>, WholePicture& picture, std::string& reason) {
  picture = WholePicture{};
  reason = "JPEG pictures are not read in this build";
  return false;
}

}  // namespace import
