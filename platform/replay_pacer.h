// A script gives one poll a millisecond; a back end that shows the session in real time (the
// window, the web page) keeps a replay from running ahead of the clock with this, so that it
// plays at the speed it was recorded. Times are in milliseconds on the back end's own clock.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend.h"

namespace platform {

class ReplayPacer {
 public:
  // Whether a script drives the input; fixed for a program's run, asked once the machine is up
  // (not while it is still creating the back end).
  bool Replaying();
  // A recording keeps to the hand's own times.
  bool RecordedPace() { return Replaying() && ScriptRecordedTime().has_value(); }

  // The clock's time when the back end opens.
  void Start(double now_ms) { real_base_ = now_ms; }
  // Paces afresh from now: after a wait that is not the replay's to make up (a child program,
  // a hidden window).
  void Restart(double now_ms);
  // A program run in-process may bring a script of its own, or leave one behind.
  void ProgramSwitched(double now_ms) {
    replaying_.reset();
    Restart(now_ms);
  }

  // When the replay is ahead of the clock by a step or more, the time to wait until. A replay
  // that has fallen far behind (a slow stretch, a text-mode dialogue) paces afresh instead of
  // rushing to catch up. recording_shown false: a recording goes as fast as it comes while the
  // session is not shown (a dialogue answered in the terminal, with the window hidden).
  std::optional<double> Due(double now_ms, bool recording_shown = true);

  // Script time does not see delays: a delay's wait is kept out of the replay's reckoning. A
  // recording's times saw it, and need nothing.
  std::uint64_t DelayStarts() { return Replaying() ? ScriptTime() : 0; }
  void DelayEnded(unsigned milliseconds, std::uint64_t script_before);

 private:
  std::optional<bool> replaying_;
  double real_base_ = 0;
  std::uint64_t script_base_ = 0;
  std::optional<double> recorded_base_;  // the recorded time at real_base_
};

}  // namespace platform
