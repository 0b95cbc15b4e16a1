// The speaker tone through SDL audio: an audio callback writes a square wave of the frequency
// the program last set. Without a sound card SDL's dummy driver takes the samples, so a tone
// still takes its time and nothing else changes.
#include "platform/sdl/sdl_audio.h"

#include <cstring>

#include "platform/sdl/sdl_quiet_stderr.h"

namespace platform {
namespace {

// A quarter of full scale: clearly audible, not harsh.
constexpr Sint16 kAmplitude = 8000;
// Above this the wave would only alias; the PC speaker could not be heard there either.
constexpr unsigned kHighestAudible = 20000;

}  // namespace

SquareTone::~SquareTone() {
  Close();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SquareTone::Fill(void* self, Uint8* stream, int length) {
  auto& tone = *static_cast<SquareTone*>(self);
  const unsigned hz = tone.frequency_hz_.load();
  const int count = length / static_cast<int>(sizeof(Sint16));
  if (hz == 0 || hz > kHighestAudible || tone.rate_ <= 0) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    return;
  }
  const double step = static_cast<double>(hz) / tone.rate_;
  double phase = tone.phase_;
  for (int i = 0; i < count; ++i) {
    const Sint16 sample = phase < 0.5 ? kAmplitude : static_cast<Sint16>(-kAmplitude);
    std::memcpy(stream + i * sizeof(Sint16), &sample, sizeof sample);
    phase += step;
    if (phase >= 1.0) phase -= static_cast<int>(phase);
  }
  tone.phase_ = phase;
}

bool SquareTone::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 10 ms: short beeps start and stop on time
  want.callback = &SquareTone::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return false;
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SquareTone::Open() {
  if (device_ != 0) return true;
  // ALSA complains on standard error when there is no sound card; the dummy device takes over.
  const QuietStderr quiet;
  if (!subsystem_) subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (subsystem_ && OpenDevice()) return true;
  // No usable sound card: the dummy driver swallows the samples in real time.
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return subsystem_ && OpenDevice();
}

void SquareTone::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace platform
