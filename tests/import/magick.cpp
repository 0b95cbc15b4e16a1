// Runs ImageMagick's convert through the shell and reads the binary PPM it writes.
#include "tests/import/magick.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace import_test {

// Each failure returns early with ok still false, though width and height may already be filled in
// by then, so check ok first.
MagickPicture MagickDecode(const std::filesystem::path& file, const std::string& operations) {
  MagickPicture p;
  // The quotes keep the shell from splitting the path or globbing [0]; operations stays unquoted
  // so that it splits into separate arguments.
  const std::string command =
      "convert '" + file.string() + "[0]' -alpha off " + operations + " -depth 8 ppm:- 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return p;
  std::string bytes;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    bytes.append(buffer, n);
  if (pclose(pipe) != 0) return p;
  // "P6", width, height, 255, one blank, then the samples.
  std::istringstream header(bytes);
  std::string magic;
  int max_value = 0;
  header >> magic >> p.width >> p.height >> max_value;
  if (magic != "P6" || max_value != 255 || p.width <= 0 || p.height <= 0) return p;
  // tellg stands just past 255, and the +1 steps over the blank: after "P6\n4 3\n255\n" the
  // samples start at 11, so a 4×3 picture needs exactly 47 bytes.
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  const auto count = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  if (bytes.size() != start + 3 * count) return p;
  for (std::size_t i = 0; i < count; ++i) {
    // Plain char may be signed, which would turn samples above 127 negative.
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data() + start + 3 * i);
    p.pixels.push_back({s[0], s[1], s[2]});
  }
  p.ok = true;
  return p;
}

double MeanColourError(const std::vector<import::Rgb>& a, const std::vector<import::Rgb>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const double r = a[i].red - b[i].red, g = a[i].green - b[i].green, bl = a[i].blue - b[i].blue;
    // A pixel differing by (3, 4, 0) adds 5.
    sum += std::sqrt(r * r + g * g + bl * bl);
  }
  return a.empty() ? 0 : sum / static_cast<double>(a.size());
}

}  // namespace import_test
