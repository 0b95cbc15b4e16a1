// The headless back end: no window and no sound; time is virtual and advanced by the machine.
// It "presents" on the same 70 Hz grid as the window, and keeps each changed frame when asked.
#include <cstring>

#include "platform/machine.h"

namespace platform {
namespace {

// 70 presents a second of virtual time, as the mode's refresh rate.
constexpr std::uint64_t kPresentEveryMs = 1000 / 70;

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(Machine& machine) : m_(machine) {}

  void ModeChanged(std::uint8_t) override { Present(); }
  void Poll() override { PresentWhenDue(); }
  void Delay(unsigned) override { PresentWhenDue(); }
  void ToneOn(unsigned) override {}
  void ToneOff() override {}

 private:
  void PresentWhenDue() {
    if (m_.virtual_ms < m_.next_present_ms) return;
    m_.next_present_ms = (m_.virtual_ms / kPresentEveryMs + 1) * kPresentEveryMs;
    Present();
  }

  void Present() {
    if (!m_.options.record_frames) return;
    if (!m_.frames.empty()) {
      const RecordedFrame& last = m_.frames.back();
      if (last.mode == m_.mode && last.frame == m_.memory && last.dac == m_.dac) return;
    }
    RecordedFrame f;
    f.time_ms = m_.virtual_ms;
    f.mode = m_.mode;
    f.frame = m_.memory;
    f.dac = m_.dac;
    m_.frames.push_back(f);
  }

  Machine& m_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(Machine& machine) {
  return std::make_unique<HeadlessBackend>(machine);
}

}  // namespace platform
