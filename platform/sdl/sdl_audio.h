// The PC speaker of the window back end: a square wave on the host's sound device.
#pragma once

#include <SDL.h>

#include <atomic>

namespace platform {

class SquareTone {
 public:
  SquareTone() = default;
  SquareTone(const SquareTone&) = delete;
  SquareTone& operator=(const SquareTone&) = delete;
  ~SquareTone();

  // Opens the sound device, falling back to SDL's silent "dummy" device when the host has no
  // sound card. Returns false (and stays silent) when not even that opens.
  bool Open();
  // Gives the device up, e.g. to a child program; Open() takes it again.
  void Close();
  // 0 is silence. The wave keeps its phase across changes of frequency, so no clicks.
  void Set(unsigned frequency_hz) { frequency_hz_.store(frequency_hz); }

 private:
  static void Fill(void* self, Uint8* stream, int length);
  bool OpenDevice();

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  int rate_ = 0;
  std::atomic<unsigned> frequency_hz_{0};
  double phase_ = 0;  // 0 ≤ phase < 1 of the current period; the audio thread's own
};

}  // namespace platform
