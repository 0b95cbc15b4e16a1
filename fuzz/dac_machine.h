// For the targets whose code reads or writes the DAC (loading a model copies the triangles'
// colours out of it, a view image's palette and the renderer's shades go into it): the DAC is
// the DOS machine's, so such a target starts a headless machine once, before its first input.
#pragma once

#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/platform.h"

namespace fuzz {

inline void StartDacMachine() {
  platform::Options options;
  options.headless = true;
  std::string reason;
  Require(platform::Start(options, reason), "the headless machine starts");
}

}  // namespace fuzz
