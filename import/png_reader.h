// Reads the shown part of a PNG picture from the file's bytes with libpng.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "import/picture_signature.h"
#include "import/shown_picture.h"

namespace import {

// A palette picture keeps its indices and palette (transparency is not looked at). Grey and
// true-colour pictures of any depth come as 8-bit colours: 16-bit samples scaled, alpha dropped,
// gamma left as stored (as the samples are what an editor shows). Interlaced pictures are read
// whole; others only as far as the shown rows. False with the reason when the file is not a PNG
// libpng can read, too large, or ends before the shown rows are complete.
bool ReadPngPicture(std::span<const std::uint8_t> bytes, ShownPart& picture, std::string& reason);

}  // namespace import
