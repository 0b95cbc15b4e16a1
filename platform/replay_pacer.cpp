// The replay sleeps in steps of a few milliseconds rather than after every poll, which nobody
// watching can tell apart.
#include "platform/replay_pacer.h"

namespace platform {
namespace {

// How far a replay may get ahead of real time before it waits.
constexpr double kStepMs = 4;
// A replay that has fallen this far behind real time starts pacing afresh.
constexpr double kCatchUpLimitMs = 100;

}  // namespace

bool ReplayPacer::Replaying() {
  if (!replaying_) replaying_ = ScriptDriven();
  return *replaying_;
}

void ReplayPacer::Restart(double now_ms) {
  if (!Replaying()) return;
  script_base_ = ScriptTime();
  real_base_ = now_ms;
  recorded_base_.reset();
}

std::optional<double> ReplayPacer::Due(double now_ms, bool recording_shown) {
  if (const std::optional<double> recorded = ScriptRecordedTime()) {
    if (!recording_shown) return std::nullopt;
    if (!recorded_base_) {
      recorded_base_ = *recorded;
      real_base_ = now_ms;
    }
    const double due = real_base_ + (*recorded - *recorded_base_);
    if (due - now_ms >= kStepMs) return due;
    if (now_ms - due > kCatchUpLimitMs) recorded_base_.reset();
    return std::nullopt;
  }
  const double due = real_base_ + static_cast<double>(ScriptTime() - script_base_);
  if (due - now_ms >= kStepMs) return due;
  if (now_ms - due > kCatchUpLimitMs) Restart(now_ms);
  return std::nullopt;
}

void ReplayPacer::DelayEnded(unsigned milliseconds, std::uint64_t script_before) {
  if (!Replaying() || ScriptRecordedTime()) return;
  const std::uint64_t advanced = ScriptTime() - script_before;
  if (advanced < milliseconds) real_base_ += static_cast<double>(milliseconds - advanced);
}

}  // namespace platform
