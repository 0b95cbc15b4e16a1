// The signals that ask a program to end: Ctrl-C (SIGINT), a closed terminal (SIGHUP) and a
// shutdown (SIGTERM). The handler only notes the signal; the program ends at its next poll, or,
// when it keeps work that must not be lost, goes its own way out from a safe point.
#include <signal.h>

#include <cstdlib>

#include "platform/machine.h"

namespace platform {
namespace {

// The only state a signal handler may touch.
volatile sig_atomic_t g_end_signal = 0;

void NoteEndSignal(int signal_number) {
  g_end_signal = signal_number;
}

}  // namespace

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of the terminal that the signal interrupts returns, so a dialogue
  // waiting for a line is not left waiting.
  action.sa_flags = 0;
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

int EndSignal() {
  return g_end_signal;
}

void HandleEndSignalsInProgram(bool program_handles) {
  TheMachine().program_handles_signals = program_handles;
  if (!program_handles) EndAtSignal();
}

void EndAtSignal() {
  const int s = g_end_signal;
  if (s != 0 && !TheMachine().program_handles_signals) Exit(128 + s);
}

}  // namespace platform
