// libFuzzer target: any bytes as a view list. Each name is one line, at most 255 characters
// without a line end in it, and a list written back reads the same.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "model/view_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const model::ViewPictures first = model::ReadViewList(std::span(data, size));
  for (int v = 0; v < model::kViewCount; ++v) {
    const std::string& name = first.PictureName[static_cast<std::size_t>(v)];
    fuzz::Require(name.size() <= 255, "a name is at most 255 characters");
    fuzz::Require(name.find_first_of("\r\n") == std::string::npos, "a name holds no line end");
    fuzz::Require(first.HasPicture[static_cast<std::size_t>(v)] == !name.empty(),
                  "a view has a picture exactly when its line names one");
  }
  const std::vector<std::uint8_t> written = model::ViewListBytes(first);
  const model::ViewPictures second = model::ReadViewList(written);
  fuzz::Require(first.PictureName == second.PictureName && first.HasPicture == second.HasPicture,
                "a list written and read back is the same");
  fuzz::Require(model::ViewListBytes(second) == written, "and writes the same bytes");
  return 0;
}
