// Reads a whole JPEG picture from the file's bytes with libjpeg-turbo, turned upright.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import/picture_signature.h"
#include "import/whole_picture.h"

namespace import {

// Grey, colour (YCbCr or RGB) and CMYK (plain, YCCK, or inverted as Adobe's programs write it)
// pictures, baseline or progressive, come as 8-bit colours, with the library's default decoding
// (accurate integer transform, smooth chroma upsampling). The EXIF orientation is applied first;
// a picture above the kept size is decoded at a half, a quarter or an eighth of it by the
// library's scaled decoding. False with the reason when the file is not a JPEG the library can
// read, is too large, or ends early.
bool ReadJpegPicture(std::span<const std::uint8_t> bytes, WholePicture& picture,
                     std::string& reason);

}  // namespace import
