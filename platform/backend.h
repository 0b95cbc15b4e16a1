// What differs between the window and the headless machine: showing the frame, host input,
// real or virtual time, sound. The shared machine (machine.cpp) owns memory, DAC, mouse driver,
// keyboard buffer, script and log, and calls these hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/text_screen.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // The video mode changed: in mode 13h the window shows (raised, frame presented again); in
  // text mode it shows the text screen with the window console and hides with the terminal one.
  virtual void ModeChanged(std::uint8_t mode) = 0;
  // One poll of the mouse or the keyboard: take host events (HostPointerAt, HostButton,
  // HostKey, HostClose below), present the frame when due, and keep an idle loop from burning
  // a core.
  virtual void Poll() = 0;
  // Waits the given time while the frame stays shown.
  virtual void Delay(unsigned milliseconds) = 0;
  // See PaceFrame(); the headless machine never waits.
  virtual void PaceFrame(unsigned) {}
  virtual void ToneOn(unsigned frequency_hz) = 0;
  virtual void ToneOff() = 0;
  // Around a child program: give the sound device and the window up, then take them back.
  virtual void BeforeChild() {}
  virtual void AfterChild() {}
  // A program of the suite started or ended in-process: the script time may have started again.
  virtual void ProgramSwitched() {}
  virtual void TitleChanged(const std::string&) {}
  // A script's "shot" just wrote path from the screen as it is now; the web page shows that
  // screen at once, so that what the page shows can be compared with the file.
  virtual void ShotTaken(const std::string& /*path*/) {}
  // An F12 screenshot was written under that name; the web page downloads it.
  virtual void ScreenshotWritten(const std::string& /*name*/) {}
  // A file was written, replaced or removed: the web page writes it back to the browser's
  // storage before the program goes on, so that a save is kept when the program says it is.
  virtual void FileChanged(const std::string& /*path*/) {}
  // Whether a model with changes not yet saved is open (see SetUnsavedWork()).
  virtual void UnsavedWorkChanged(bool /*unsaved*/) {}
  // A back end that can start the program afresh after its end (the web page, where the visit
  // goes on): Exit() shows the end on the text screen and calls WaitToStartAgain(), which waits
  // for the user's word and returns true to start again.
  virtual bool OffersStartAgain() const { return false; }
  virtual bool WaitToStartAgain(int /*code*/) { return false; }
};

// The window back end (sdl/sdl_backend.cpp; in the web build the page, web/web_backend.cpp).
// Returns nullptr with a reason when no display or no SDL video can be had.
std::unique_ptr<Backend> MakeWindowBackend(const Options& options, std::string& reason);

// Host input, called by a back end from its Poll(). Ignored while a script drives the input.
// The pointer is given in frame pixels (clamped to 0–319, 0–199 by the caller).
void HostPointerAt(int x, int y);
void HostButton(int bit, bool down);  // bit 0 left, 1 right, 2 middle
void HostKey(char key);
void HostClose();

// For the back ends: what they show (the DAC through DacRead).
const PixelFrame& ShownFrame();
const TextScreen& ShownText();
// "vek", or "vek - car.gis" once the model is known.
std::string WindowTitle();
// F12: writes a screenshot PNG "<program>NNNN.png" into the working directory at the next poll.
void HostScreenshot();
// True when a script replaces the host's mouse and keys.
bool ScriptDriven();
// Script time in ms (one per poll); the window back end paces a replay by it.
std::uint64_t ScriptTime();
// For a recording, the wall-clock time in ms at which the hand's session reached this script
// time; the window back end paces such a replay by it instead. None for a script without times.
std::optional<double> ScriptRecordedTime();

}  // namespace platform
