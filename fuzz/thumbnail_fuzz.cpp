// libFuzzer target: any bytes as the file a file manager hands the thumbnailer, at a size the
// first byte chooses. A picture comes out only for a model with triangles, never larger than
// asked, its pixels all there; anything else gets a reason.
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/platform.h"
#include "thumbnail/thumbnail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int side = 1 + data[0];
  platform::Options options;
  options.headless = true;
  std::string reason;
  fuzz::Require(platform::Start(options, reason), "the headless machine starts");
  thumbnail::Picture picture;
  const bool made = thumbnail::ThumbnailOf(std::span(data + 1, size - 1), side, picture, reason);
  platform::Shutdown();
  if (!made) {
    fuzz::Require(!reason.empty(), "a file without a picture has a reason");
    return 0;
  }
  fuzz::Require(picture.width >= 1 && picture.height >= 1, "the picture has pixels");
  fuzz::Require(picture.width <= side && picture.height <= side, "the picture is at most the size");
  fuzz::Require(picture.rgba.size() == static_cast<std::size_t>(picture.width) *
                                           static_cast<std::size_t>(picture.height) * 4,
                "every pixel is there");
  fuzz::Require(!thumbnail::PngBytes(picture).empty(), "the picture makes a PNG");
  return 0;
}
