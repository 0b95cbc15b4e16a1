// A tone, a fixed wait and silence: nothing else runs while the speaker sounds.
#include "shell/beep.h"

#include "platform/platform.h"

namespace shell {

void Beep(unsigned frequency_hz, unsigned milliseconds) {
  platform::ToneOn(frequency_hz);
  platform::Delay(milliseconds);
  platform::ToneOff();
}

}  // namespace shell
