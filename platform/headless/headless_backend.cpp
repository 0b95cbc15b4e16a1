// The headless back end: no window and no sound. Time is virtual and advanced by the machine,
// and what is drawn stays in video memory, where tests and "shot" lines read it.
#include "platform/machine.h"

namespace platform {
namespace {

class HeadlessBackend final : public Backend {
 public:
  void ModeChanged(std::uint8_t) override {}
  void Poll() override {}
  void Delay(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(Machine&) {
  return std::make_unique<HeadlessBackend>();
}

}  // namespace platform
