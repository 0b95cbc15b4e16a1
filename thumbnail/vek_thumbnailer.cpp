// vek-thumbnailer -s SIZE INPUT OUTPUT: the picture a file manager shows for a model file, as
// the freedesktop thumbnailers are run. No window and no sound; a file that is not a model to
// show gets a line on standard error, exit status 1 and no output.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/platform.h"
#include "thumbnail/thumbnail.h"

namespace {

// A model file is at most 1,787 bytes; whatever follows is never read, so no more is taken
// from a file the file manager happens to show, however large.
constexpr std::size_t kMostRead = 64 * 1024;
constexpr int kLargestSide = 4096;

int Fail(const std::string& text) {
  platform::ConsoleErrorLine("vek-thumbnailer: " + text);
  return 1;
}

int Run(int argc, char** argv) {
  platform::Options options;
  options.headless = true;
  options.audio = false;
  options.mouse_present = false;
  std::string reason;
  if (!platform::Start(options, reason)) {
    std::fprintf(stderr, "vek-thumbnailer: %s\n", reason.c_str());
    return 1;
  }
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
  const int code = Run(argc, argv);
  platform::Shutdown();
  return code;
}
