// vek-thumbnailer -s SIZE INPUT OUTPUT: the picture a file manager shows for a model file, as
// the freedesktop thumbnailers are run. No window and no sound; a file that is not a model to
// show gets a line on standard error, exit status 1 and no output.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/shown_text.h"
#include "thumbnail/thumbnail.h"

namespace {

// A model file is at most 1,787 bytes; whatever follows is never read, so no more is taken
// from a file the file manager happens to show, however large.
constexpr std::size_t kMostRead = 64 * 1024;
constexpr int kLargestSide = 4096;

// The renderer draws into frames of its own and the palette is computed: no DOS machine runs,
// and a failure is a line on standard error.
int Fail(const std::string& text) {
  std::cerr << platform::ShownText("vek-thumbnailer: " + text) << '\n' << std::flush;
  return 1;
}

int Run(int argc, char** argv) {
  std::string reason;
  int side = 0;
  if (argc != 5 || std::string_view(argv[1]) != "-s") {
    return Fail("usage: vek-thumbnailer -s SIZE INPUT OUTPUT");
  }
  const std::string_view size_text = argv[2];
  const auto [end, error] =
      std::from_chars(size_text.data(), size_text.data() + size_text.size(), side);
  if (error != std::errc{} || end != size_text.data() + size_text.size() || side < 1 ||
      side > kLargestSide) {
    return Fail("the size must be a whole number of pixels from 1 to 4096, not " +
                std::string(size_text));
  }
  const std::string input = argv[3];
  const std::string output = argv[4];
  const platform::ReadResult read = platform::ReadFile(input, kMostRead);
  if (read.dos_error != 0) {
    return Fail("cannot read " + input + ": " +
                std::string(platform::DosErrorText(read.dos_error)));
  }
  thumbnail::Picture picture;
  if (!thumbnail::ThumbnailOf(read.bytes, side, picture, reason)) {
    return Fail(input + " is " + reason);
  }
  const std::vector<std::uint8_t> png = thumbnail::PngBytes(picture);
  if (png.empty()) return Fail("cannot make the PNG of " + input);
  const int write_error = platform::ReplaceFile(output, png);
  if (write_error != 0) {
    return Fail("cannot write " + output + ": " + std::string(platform::DosErrorText(write_error)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Run(argc, argv);
}
