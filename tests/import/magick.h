// ImageMagick as the independent decoder and quantizer of the picture tests: what it makes of a
// file, as 8-bit RGB pixels.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "import/colour_quantizer.h"

namespace import_test {

struct MagickPicture {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::vector<import::Rgb> pixels;  // row by row
};

// "convert FILE[0] -alpha off OPERATIONS -depth 8 ppm:-": the first frame, alpha dropped, with
// OPERATIONS (such as "-crop 320x200+0+0 +dither -colors 255") applied.
MagickPicture MagickDecode(const std::filesystem::path& file, const std::string& operations = "");

// The mean Euclidean distance between two pictures' colours, pixel by pixel.
double MeanColourError(const std::vector<import::Rgb>& a, const std::vector<import::Rgb>& b);

}  // namespace import_test
