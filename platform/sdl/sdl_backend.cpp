// The window back end: the frame shown through the DAC in an SDL window with the 4:3 look of a
// 320×200 screen (in text mode the text screen, in the same place), mouse and keys from that
// window, real time, and the speaker through SDL audio.
// Presents happen on a fixed 70 Hz grid and an idle polling loop sleeps, so a program that only
// waits for input costs next to nothing.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/replay_pacer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_geometry.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_quiet_stderr.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The refresh rate of mode 13h.
constexpr int kPresentsPerSecond = 70;
// Polls within one 1/70 s tick without any host event after which a program counts as idle and
// sleeps until the next tick. A busy program polls far less often than this and is never slowed.
constexpr int kIdlePollBudget = 200;
// Asking the X server for events costs a few system calls; a program polling in a tight loop
// has them taken at most this often, which still answers input far faster than anyone types.
constexpr std::chrono::microseconds kPumpInterval{100};
// How long a mode switch waits for the buttons held at that moment to come up before the window
// hides: longer than a hand's click. A longer hold is caught up with after the return.
constexpr std::chrono::milliseconds kReleaseWait{400};

constexpr const char* kNoDisplay =
    "no display found; set VEK_VIDEO=headless to run without a window";

std::string ProgramName() {
  const std::string exe = ExecutablePath();
  return exe.empty() ? std::string("vek") : exe.substr(exe.rfind('/') + 1);
}

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(const Options& options) : options_(options) {}
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // The destructor runs while the machine is being torn down: it must not call back into it.
  ~WindowBackend() override {
    tone_.reset();
    if (window_ != nullptr) {
      SDL_StopTextInput();
      SDL_DestroyWindow(window_);
    }
    if (video_) SDL_Quit();
  }

  // Opens SDL video and the window, and the sound device. Programs start in text mode: the
  // window shows the text screen with the window console, and stays hidden until mode 13h with
  // the terminal one.
  bool Open(std::string& reason) {
    // Ctrl+C in the terminal must still end the program: SDL would turn it into a quit event
    // that nobody reads while the program sits in a text-mode dialogue.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The GL renderer runs on llvmpipe here and costs several cores; plain X11 framebuffers
    // (shared memory) cost next to nothing.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL would pick a DirectColor visual where there is one (for gamma ramps); its colour map
    // is only in force when a window manager installs it. TrueColor shows the right colours
    // everywhere.
    setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 0);
    {
      const QuietStderr quiet;  // the reason below says it all
      if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reason = std::string("cannot start SDL video (") + SDL_GetError() + "); " + kNoDisplay;
        return false;
      }
    }
    video_ = true;
    // Without a display SDL quietly falls back to an invisible driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
        std::strcmp(driver, "dummy") == 0) {
      reason = kNoDisplay;
      return false;
    }

    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
      SDL_DisplayMode mode{};
      if (SDL_GetDesktopDisplayMode(0, &mode) == 0) desktop = {0, 0, mode.w, mode.h};
    }
    const WindowSize size = ChooseWindowSize(options_.scale, desktop.w, desktop.h);
    window_ = SDL_CreateWindow(
        ProgramName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
        (options_.window_console ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
      reason = std::string("cannot open a window (") + SDL_GetError() + "); " + kNoDisplay;
      return false;
    }
    // The programs draw their own cursor in mode 13h.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();

    if (options_.audio) {
      tone_ = std::make_unique<SquareTone>();
      tone_->Open();  // silent when no device at all opens; Delay keeps its time anyway
    }
    shown_ = options_.window_console;
    start_ = Clock::now();
    next_tick_time_ = start_;
    pacer_.Start(Ms(start_));
    return true;
  }

  void ModeChanged(std::uint8_t mode) override {
    graphics_ = mode == kGraphicsMode;
    if (in_child_) return;
    const bool show = graphics_ || options_.window_console;
    if (!Replaying()) {
      // A press taken at the switch (the save cell, the new-model cell) is usually still down.
      // A window that hides now would never see it come up, and SDL, still counting the button
      // as down, would drop the next press as no change: let it come up first, a hand's click
      // at most.
      if (shown_ && !show) WaitForButtonsUp(Clock::now() + kReleaseWait);
      RememberHeldKeys();
    }
    if (show) {
      ShowWindow();
    } else if (shown_) {
      SDL_HideWindow(window_);
      shown_ = false;
    }
    if (show && !Replaying()) ResynchroniseButtons();
  }

  void Poll() override {
    const Clock::time_point now = Clock::now();
    // A recording's own times pace its replay, which sleeps whenever it is ahead of them; the
    // idle sleep, which a host event would have ended early, would only make it late.
    const bool recorded_pace = pacer_.RecordedPace();
    bool any = false;
    if (now - last_pump_ >= kPumpInterval) {
      last_pump_ = now;
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) {
        Handle(event);
        any = true;
      }
      if (stuck_buttons_ != 0) FollowStuckButtons();
    }
    if (any) idle_polls_ = 0;
    if (now >= NextTick()) {
      Tick(now);
    } else if (!any && !recorded_pace && ++idle_polls_ > kIdlePollBudget) {
      // Idle: sleep until the next tick; a host event ends the sleep at once. A program that
      // polls often but is drawing meanwhile (the picture decoder checks the keyboard after
      // every code) is busy, not idle, and keeps running.
      if (Changed()) {
        idle_polls_ = 0;
      } else if (WaitForEvent(NextTick())) {
        idle_polls_ = 0;
      }
    }
    if (Replaying()) PaceReplay();
  }

  void Delay(unsigned milliseconds) override {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    const std::uint64_t script_before = pacer_.DelayStarts();
    WaitUntil(end);
    pacer_.DelayEnded(milliseconds, script_before);
  }

  void PaceFrame(unsigned interval_ms) override {
    const Clock::time_point due = last_pace_ + std::chrono::milliseconds(interval_ms);
    if (Clock::now() < due) WaitUntil(due);
    last_pace_ = Clock::now();
  }

  void ToneOn(unsigned frequency_hz) override {
    if (tone_) tone_->Set(frequency_hz);
  }

  void ToneOff() override {
    if (tone_) tone_->Set(0);
  }

  // The child opens a window and a sound device of its own.
  void BeforeChild() override {
    in_child_ = true;
    if (tone_) {
      tone_->Set(0);
      tone_->Close();
    }
    if (shown_) {
      SDL_HideWindow(window_);
      shown_ = false;
    }
  }

  void AfterChild() override {
    in_child_ = false;
    if (tone_) tone_->Open();
    if (graphics_ || options_.window_console) ShowWindow();
    // The wait for the child is not the replay's to make up.
    pacer_.Restart(Ms(Clock::now()));
  }

  void ProgramSwitched() override { pacer_.ProgramSwitched(Ms(Clock::now())); }

  void TitleChanged(const std::string& title) override {
    SDL_SetWindowTitle(window_, title.c_str());
  }

 private:
  Clock::time_point NextTick() const { return next_tick_time_; }

  Clock::time_point last_pace_{};

  bool Replaying() { return pacer_.Replaying(); }

  // The pacer's milliseconds on the steady clock, from its epoch.
  static double Ms(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
  }
  static Clock::time_point TimeAt(double ms) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)));
  }

  // On the grid: present when something changed, then aim at the first tick still ahead.
  void Tick(Clock::time_point now) {
    if (shown_ && (damaged_ || Changed())) Present();
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_);
    const std::int64_t next = elapsed.count() * kPresentsPerSecond / 1'000'000'000LL + 1;
    next_tick_time_ =
        start_ + std::chrono::nanoseconds(next * 1'000'000'000LL / kPresentsPerSecond);
    idle_polls_ = 0;
  }

  // The text screen is what the window shows in text mode with the window console.
  bool ShowsText() const { return !graphics_ && options_.window_console; }

  bool CursorLitNow() const {
    return CursorLit(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count()));
  }

  bool Changed() {
    if (ShowsText()) {
      if (!(ShownText() == shown_text_) || CursorLitNow() != shown_cursor_lit_) return true;
    } else if (ShownFrame() != shown_frame_) {
      return true;
    }
    for (int i = 0; i < 256; ++i) {
      if (!(DacRead(static_cast<std::uint8_t>(i)) == shown_dac_[i])) return true;
    }
    return false;
  }

  // Waits for one host event until the deadline and handles it; true when one came.
  bool WaitForEvent(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    // Whole milliseconds, rounded up: waking a little after the tick beats spinning before it.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 0) return false;
    Handle(event);
    return true;
  }

  // Real-time wait that keeps the window answering and presenting on the grid.
  void WaitUntil(Clock::time_point end) {
    for (;;) {
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) Handle(event);
      const Clock::time_point now = Clock::now();
      if (now >= NextTick()) Tick(now);
      if (now >= end) return;
      const Clock::time_point until = std::min(end, NextTick());
      if (until - now < std::chrono::milliseconds(1) && until == end) {
        std::this_thread::sleep_until(end);  // the last fraction of a millisecond
      } else {
        WaitForEvent(until);
      }
    }
  }

  // A recording keeps to the hand's own times while the window shows it.
  void PaceReplay() {
    if (const std::optional<double> due = pacer_.Due(Ms(Clock::now()), shown_)) {
      WaitUntil(TimeAt(*due));
    }
  }

  void ShowWindow() {
    const bool was_shown = shown_;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    shown_ = true;
    // A hidden window lost its contents; they come back with the next present (and again when
    // the expose arrives).
    Present();
    if (!was_shown) pacer_.Restart(Ms(Clock::now()));
  }

  // The machine's button bit for an SDL button, -1 for the others.
  static int ButtonBit(int sdl_button) {
    switch (sdl_button) {
      case SDL_BUTTON_LEFT:
        return 0;
      case SDL_BUTTON_RIGHT:
        return 1;
      case SDL_BUTTON_MIDDLE:
        return 2;
      default:
        return -1;
    }
  }
  // The machine's button bits of an SDL button mask.
  static std::uint32_t MachineButtons(std::uint32_t sdl_mask) {
    std::uint32_t bits = 0;
    for (const int b : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
      if ((sdl_mask & SDL_BUTTON(b)) != 0) bits |= 1u << ButtonBit(b);
    }
    return bits;
  }

  // Pumps the window's events until SDL counts no button as down, or the deadline.
  void WaitForButtonsUp(Clock::time_point deadline) {
    while (SDL_GetMouseState(nullptr, nullptr) != 0 && Clock::now() < deadline) {
      WaitForEvent(std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
      SDL_PumpEvents();
    }
  }

  // After a return from text mode, the buttons SDL still counts as down but that are up in fact
  // were let go where the window could not see it. SDL drops their next press as no change, so
  // until SDL sees them come up, they are read from the pointer's real state.
  void ResynchroniseButtons() {
    SDL_PumpEvents();
    const std::uint32_t sdl = MachineButtons(SDL_GetMouseState(nullptr, nullptr));
    const std::uint32_t real = MachineButtons(SDL_GetGlobalMouseState(nullptr, nullptr));
    stuck_buttons_ = sdl & ~real;
    followed_down_ = 0;
  }

  void FollowStuckButtons() {
    const std::uint32_t sdl = MachineButtons(SDL_GetMouseState(nullptr, nullptr));
    const bool over_window = SDL_GetMouseFocus() == window_;
    const std::uint32_t real =
        over_window ? MachineButtons(SDL_GetGlobalMouseState(nullptr, nullptr)) : 0;
    for (int bit = 0; bit < 3; ++bit) {
      const std::uint32_t mask = 1u << bit;
      if ((stuck_buttons_ & mask) == 0) continue;
      if ((sdl & mask) == 0) {
        // SDL has seen it come up: its events are right again.
        stuck_buttons_ &= ~mask;
        if ((followed_down_ & mask) != 0) HostButton(bit, false);
        followed_down_ &= ~mask;
        continue;
      }
      const bool down = (real & mask) != 0;
      if (down != ((followed_down_ & mask) != 0)) {
        HostButton(bit, down);
        followed_down_ = down ? followed_down_ | mask : followed_down_ & ~mask;
      }
    }
  }

  // Keys held at a mode switch belong to what came before it: their repeats are not taken.
  void RememberHeldKeys() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    held_keys_.fill(false);
    for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i) {
      held_keys_[static_cast<std::size_t>(i)] = state[i] != 0;
    }
  }

  void Handle(const SDL_Event& event) {
    const bool take_input = shown_ && !Replaying();
    switch (event.type) {
      case SDL_QUIT:
        HostClose();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
            damaged_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        if (take_input) PointerAt(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (take_input) {
          PointerAt(event.button.x, event.button.y);
          const int bit = ButtonBit(event.button.button);
          // A button read from the pointer's real state takes no events until SDL is right again.
          if (bit >= 0 && (stuck_buttons_ & (1u << bit)) != 0) {
            if (event.type == SDL_MOUSEBUTTONUP) FollowStuckButtons();
            break;
          }
          if (bit >= 0) HostButton(bit, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
      case SDL_KEYDOWN:
        KeyDown(event.key, take_input);
        break;
      case SDL_KEYUP:
        if (event.key.keysym.scancode < SDL_NUM_SCANCODES) {
          held_keys_[static_cast<std::size_t>(event.key.keysym.scancode)] = false;
        }
        break;
      case SDL_TEXTINPUT:
        Text(event.text.text, take_input);
        break;
      default:
        break;
    }
  }

  void KeyDown(const SDL_KeyboardEvent& key, bool take_input) {
    // A text event belongs to the key-down just before it.
    swallow_text_ = false;
    const auto scancode = static_cast<std::size_t>(key.keysym.scancode);
    if (scancode < held_keys_.size() && held_keys_[scancode]) {
      if (key.repeat != 0) {
        keys_.Reset();
        swallow_text_ = true;
        return;
      }
      held_keys_[scancode] = false;  // let go and pressed anew
    }
    if (key.keysym.sym == SDLK_F11 || key.keysym.sym == SDLK_F12) {
      keys_.Reset();
      if (key.repeat != 0) return;
      if (key.keysym.sym == SDLK_F11) {
        ToggleFullScreen();
      } else {
        HostScreenshot();
      }
      return;
    }
    const char c = keys_.FromKeyDown(key.keysym.sym);
    if (c != 0 && take_input) HostKey(c);
  }

  void Text(const char* text, bool take_input) {
    if (swallow_text_) {
      swallow_text_ = false;
      return;
    }
    for (const char c : keys_.FromText(text)) {
      if (take_input) HostKey(c);
    }
  }

  void PointerAt(int wx, int wy) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const FramePoint p = WindowToFrame(wx, wy, Letterbox(w, h));
    HostPointerAt(p.x, p.y);
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    damaged_ = true;
  }

  // Shows the frame as it is now and remembers it, to see what changes.
  void Present() {
    damaged_ = false;
    for (int i = 0; i < 256; ++i) shown_dac_[i] = DacRead(static_cast<std::uint8_t>(i));
    if (ShowsText()) {
      shown_text_ = ShownText();
      shown_cursor_lit_ = CursorLitNow();
      PaintTextScreen(shown_text_, shown_cursor_lit_, *text_pixels_);
      painter_.Paint(window_, text_pixels_->data(), kTextPixelWidth, kTextPixelHeight, shown_dac_);
      return;
    }
    shown_frame_ = ShownFrame();
    painter_.Paint(window_, shown_frame_, shown_dac_);
  }

  Options options_;
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  WindowPainter painter_;
  std::unique_ptr<SquareTone> tone_;

  bool graphics_ = false;  // the program is in mode 13h
  bool shown_ = false;     // the window is mapped
  bool in_child_ = false;
  bool damaged_ = true;  // the window lost its contents: present at the next tick
  PixelFrame shown_frame_{};
  std::array<DacEntry, 256> shown_dac_{};
  TextScreen shown_text_{};
  bool shown_cursor_lit_ = false;
  std::unique_ptr<TextPixels> text_pixels_ = std::make_unique<TextPixels>();

  Clock::time_point start_;
  Clock::time_point next_tick_time_;  // on the grid of 1/70 s from start_
  int idle_polls_ = 0;
  Clock::time_point last_pump_;
  KeyTranslator keys_;
  // Keys down at the last mode switch and not let go since; see RememberHeldKeys().
  std::array<bool, SDL_NUM_SCANCODES> held_keys_{};
  bool swallow_text_ = false;  // the key-down just taken was a swallowed repeat
  // Buttons read from the pointer's real state after a return (ResynchroniseButtons()), and
  // those of them now reported down.
  std::uint32_t stuck_buttons_ = 0;
  std::uint32_t followed_down_ = 0;

  ReplayPacer pacer_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const Options& options, std::string& reason) {
  auto backend = std::make_unique<WindowBackend>(options);
  if (!backend->Open(reason)) return nullptr;
  return backend;
}

}  // namespace platform
