// The speaker beep the tools give as feedback.
#pragma once

namespace shell {

// Sounds the speaker at the frequency, waits the duration (blocking), and silences it.
void Beep(unsigned frequency_hz, unsigned milliseconds);

}  // namespace shell
