// libFuzzer target: any bytes as the hand-over file "Temp.TMP". The two names hold no line end
// and at most 255 characters, and what is written back reads the same.
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "import/handoff_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const import::Handoff first = import::ReadHandoff(std::span(data, size));
  for (const std::string* name : {&first.view_image_name, &first.gif_name}) {
    fuzz::Require(name->size() <= 255, "a name is at most 255 characters");
    fuzz::Require(name->find_first_of("\r\n") == std::string::npos, "a name holds no line end");
  }
  const std::vector<std::uint8_t> written = import::HandoffBytes(first);
  fuzz::Require(import::ReadHandoff(written) == first, "a file written and read back is the same");
  return 0;
}
