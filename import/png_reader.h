// Reads a whole PNG picture from the file's bytes with libpng.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import/picture_signature.h"
#include "import/whole_picture.h"

namespace import {

// A palette picture keeps its indices and palette (transparency is not looked at). Grey and
// true-colour pictures of any depth come as 8-bit colours: 16-bit samples scaled, alpha dropped,
// gamma left as stored (as the samples are what an editor shows). A picture above the kept size
// is read at a fraction of it, as colours. False with the reason when the file is not a PNG
// libpng can read, is too large, is interlaced and above the kept size, or ends early.
bool ReadPngPicture(std::span<const std::uint8_t> bytes, WholePicture& picture,
                    std::string& reason);

}  // namespace import
