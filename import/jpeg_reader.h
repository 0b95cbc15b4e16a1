// Reads the shown part of a JPEG picture from the file's bytes with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import/picture_signature.h"
#include "import/shown_picture.h"

namespace import {

// Grey and colour (YCbCr or RGB) pictures, baseline or progressive, come as 8-bit colours, with
// the library's default decoding (accurate integer transform, smooth chroma upsampling). Only
// the shown rows are decoded. False with the reason when the file is not a JPEG the library can
// read, is a CMYK picture, needs more than 256 MB to decode, or ends before the shown rows.
bool ReadJpegPicture(std::span<const std::uint8_t> bytes, ShownPart& picture, std::string& reason);

}  // namespace import
