// The web page back end: the frame (in text mode the text screen) drawn on the page's canvas
// through the DAC, mouse and keys from the html5 event callbacks, real time from the browser's
// clock, and the speaker as a Web Audio square wave. The programs keep their polling loops: built
// with Asyncify, a poll hands control back to the browser once per 1/70 s tick when the program
// is busy (a quick message-channel turn), never once per poll, since every browser timer costs at
// least 4 ms; a program that only waits sleeps until the next input event. The page's own side of
// these calls is web/page.js.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "platform/backend.h"
#include "platform/replay_pacer.h"
#include "platform/text_screen.h"

// ---- The page's side --------------------------------------------------------------------------

// Draws RGBA pixels on the canvas: the 320×200 frame, or the 640×400 text screen.
EM_JS(void, vek_web_present, (const std::uint8_t* rgba, int width, int height),
      { Module.vek.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
// The text cursor's cell at (x, y), unlit then lit (RGBA), for the page to blink.
EM_JS(void, vek_web_cursor_cell, (const std::uint8_t* rgba, int x, int y, int width, int height), {
  Module.vek.cursorCell(HEAPU8.subarray(rgba, rgba + width * height * 8), x, y, width, height);
});
// Keys typed ahead in the page's address ("input="), one at a time; -1 when none is left.
EM_JS(int, vek_web_next_typed_key, (), { return Module.vek.nextTypedKey(); });
// The text screen's characters, row after row, for the page's readers (and its tests).
EM_JS(void, vek_web_text_shown, (const char* text), { Module.vek.textShown(UTF8ToString(text)); });
EM_JS(void, vek_web_mode, (int graphics), { Module.vek.setMode(graphics); });
EM_JS(void, vek_web_tone, (int hz), { Module.vek.tone(hz); });
EM_JS(void, vek_web_shot_taken, (const char* path), { Module.vek.shotTaken(UTF8ToString(path)); });
EM_JS(void, vek_web_download, (const char* path), { Module.vek.download(UTF8ToString(path)); });
// One quick turn of the browser's event loop: a message-channel round trip is not clamped as
// timers are.
EM_ASYNC_JS(void, vek_web_yield, (), { await Module.vek.yieldOnce(); });
// Sleeps until the next input event of the page, or at most the given time.
EM_ASYNC_JS(void, vek_web_wait_for_input, (double ms), { await Module.vek.waitForInput(ms); });
// Writes what changed in the working folder back to the browser's storage, the named file
// first, and returns once it is stored.
EM_ASYNC_JS(void, vek_web_file_changed, (const char* path),
            { await Module.vek.fileChanged(UTF8ToString(path)); });
EM_JS(void, vek_web_unsaved, (int unsaved), { Module.vek.setUnsaved(!!unsaved); });
// The program ended: the page says so and returns when the visitor asks to start again.
EM_ASYNC_JS(void, vek_web_wait_to_start_again, (int code),
            { await Module.vek.programEnded(code); });

namespace platform {
namespace {

constexpr const char* kCanvas = "#screen";

// The refresh rate of mode 13h.
constexpr double kTickMs = 1000.0 / 70.0;
// Polls within one tick without any host event after which a program counts as idle and sleeps
// until the next tick. A busy program polls far less often than this and is never slowed.
constexpr int kIdlePollBudget = 50;

double Now() {
  return emscripten_get_now();
}

// What the callbacks saw, kept until the next poll takes it: the program only ever sees input
// at its polls, as with the window.
struct HostEvent {
  enum class Kind { kPointer, kButton, kKey, kScreenshot } kind = Kind::kPointer;
  int x = 0, y = 0;  // pointer in frame pixels
  int bit = 0;
  bool down = false;
  char key = 0;
};

// The character a key gives the program, 0 for none: the keypad digits whatever NumLock says,
// Enter, Backspace and Escape, and the printable ASCII characters.
char KeyCharacter(const EmscriptenKeyboardEvent& e) {
  if (std::strncmp(e.code, "Numpad", 6) == 0 && e.code[6] >= '0' && e.code[6] <= '9' &&
      e.code[7] == '\0') {
    return e.code[6];
  }
  if (std::strcmp(e.key, "Enter") == 0) return '\r';
  if (std::strcmp(e.key, "Backspace") == 0) return 8;
  if (std::strcmp(e.key, "Escape") == 0) return 27;
  if (e.ctrlKey || e.altKey || e.metaKey) return 0;
  if (e.key[0] >= 0x20 && e.key[0] <= 0x7E && e.key[1] == '\0') return e.key[0];
  return 0;
}

class WebBackend final : public Backend {
 public:
  explicit WebBackend(const Options& options) : options_(options) {}
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  ~WebBackend() override {
    emscripten_set_mousemove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, nullptr);
    vek_web_tone(0);
  }

  bool Open(std::string& /*reason*/) {
    emscripten_set_mousemove_callback(kCanvas, this, true, &WebBackend::OnMouse);
    emscripten_set_mousedown_callback(kCanvas, this, true, &WebBackend::OnMouse);
    // A button let go outside the canvas still comes up.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                    &WebBackend::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                    &WebBackend::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true,
                                  &WebBackend::OnKeyUp);
    next_tick_ = Now();
    pacer_.Start(Now());
    return true;
  }

  void ModeChanged(std::uint8_t mode) override {
    graphics_ = mode == kGraphicsMode;
    // Keys held at a mode switch belong to what came before it: their repeats are not taken
    // (a held "2" that quits must not type "222" into the save dialogue).
    stale_keys_.insert(held_keys_.begin(), held_keys_.end());
    vek_web_mode(graphics_ ? 1 : 0);
    Present();
    pacer_.Restart(Now());
  }

  void Poll() override {
    TakeEvents();
    const double now = Now();
    if (now >= next_tick_) {
      Tick(now);
      // Busy: one quick turn of the browser a tick, for its events and its drawing.
      vek_web_yield();
      TakeEvents();
    } else if (!pacer_.RecordedPace() && ++idle_polls_ > kIdlePollBudget) {
      // Idle: sleep until the next tick. A program that polls often but is drawing meanwhile
      // (the picture decoder checks the keyboard after every code) is busy and keeps running.
      // A recording's replay keeps to the hand's own times: the idle sleep, which a host event
      // would have ended early, would only make it late.
      if (Changed()) {
        idle_polls_ = 0;
      } else if (Replaying()) {
        SleepUntil(next_tick_);
        Tick(Now());
        TakeEvents();
      } else {
        // Nothing changes on the screen until an input event comes (or the text cursor's next
        // blink): the page sleeps until then instead of waking at every tick.
        vek_web_wait_for_input(IdleWaitMs());
        Tick(Now());
        TakeEvents();
      }
    }
    if (Replaying()) PaceReplay();
  }

  void Delay(unsigned milliseconds) override {
    const std::uint64_t script_before = pacer_.DelayStarts();
    WaitUntil(Now() + milliseconds);
    pacer_.DelayEnded(milliseconds, script_before);
  }

  void PaceFrame(unsigned interval_ms) override {
    const double due = last_pace_ + interval_ms;
    if (Now() < due) WaitUntil(due);
    last_pace_ = Now();
  }

  void ToneOn(unsigned frequency_hz) override {
    if (options_.audio) vek_web_tone(static_cast<int>(frequency_hz));
  }
  void ToneOff() override { vek_web_tone(0); }

  void AfterChild() override { pacer_.Restart(Now()); }

  void ProgramSwitched() override { pacer_.ProgramSwitched(Now()); }

  void TitleChanged(const std::string& title) override {
    emscripten_set_window_title(title.c_str());
  }

  void ScreenshotWritten(const std::string& name) override { vek_web_download(name.c_str()); }

  void ShotTaken(const std::string& path) override {
    Present();
    vek_web_shot_taken(path.c_str());
  }

  void FileChanged(const std::string& path) override { vek_web_file_changed(path.c_str()); }

  void UnsavedWorkChanged(bool unsaved) override { vek_web_unsaved(unsaved ? 1 : 0); }

  bool OffersStartAgain() const override { return true; }

  bool WaitToStartAgain(int code) override {
    vek_web_tone(0);
    Present();
    vek_web_wait_to_start_again(code);
    return true;
  }

 private:
  // ---- Callbacks: they only queue what they saw ----

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    // The programs see the mouse in mode 13h, and its buttons on the text screen (a click goes
    // on where a line waits to be read).
    if (!b->graphics_ && !b->ShowsText()) return false;
    if (type != EMSCRIPTEN_EVENT_MOUSEUP) b->QueuePointer(*e);
    const int bit = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && bit >= 0) {
      HostEvent ev;
      ev.kind = HostEvent::Kind::kButton;
      ev.bit = bit;
      ev.down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
      b->events_.push_back(ev);
    }
    // The canvas keeps its presses: no text selection, no menu on the right button.
    return type != EMSCRIPTEN_EVENT_MOUSEUP;
  }

  void QueuePointer(const EmscriptenMouseEvent& e) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 ||
        h <= 0) {
      return;
    }
    HostEvent ev;
    ev.kind = HostEvent::Kind::kPointer;
    ev.x = static_cast<int>(std::floor(e.targetX * kFrameWidth / w));
    ev.y = static_cast<int>(std::floor(e.targetY * kFrameHeight / h));
    // Only the latest position of a run of moves matters.
    if (!events_.empty() && events_.back().kind == HostEvent::Kind::kPointer) {
      events_.back() = ev;
    } else {
      events_.push_back(ev);
    }
  }

  static EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    b->held_keys_.erase(e->code);
    b->stale_keys_.erase(e->code);
    return false;
  }

  static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    if (!e->repeat) b->held_keys_.insert(e->code);
    if (e->repeat && b->stale_keys_.count(e->code) != 0) return true;
    if (std::strcmp(e->key, "F12") == 0) {
      if (!e->repeat) b->events_.push_back({HostEvent::Kind::kScreenshot});
      return true;
    }
    // Without the window console, text mode takes no keys.
    if (!b->graphics_ && !b->ShowsText()) return false;
    const char c = KeyCharacter(*e);
    if (c == 0) return false;
    HostEvent ev;
    ev.kind = HostEvent::Kind::kKey;
    ev.key = c;
    b->events_.push_back(ev);
    return true;
  }

  void TakeEvents() {
    // The answers given in the page's address go in as keys typed at the text screen (only
    // there: the modeller's own keys are a person's).
    if (ShowsText() && !Replaying()) {
      for (int k = vek_web_next_typed_key(); k >= 0; k = vek_web_next_typed_key()) {
        HostKey(static_cast<char>(k));
      }
    }
    while (!events_.empty()) {
      const HostEvent ev = events_.front();
      events_.pop_front();
      idle_polls_ = 0;
      const bool take_input = (graphics_ || ShowsText()) && !Replaying();
      switch (ev.kind) {
        case HostEvent::Kind::kPointer:
          if (take_input) HostPointerAt(ev.x, ev.y);
          break;
        case HostEvent::Kind::kButton:
          if (take_input) HostButton(ev.bit, ev.down);
          break;
        case HostEvent::Kind::kKey:
          if (take_input) HostKey(ev.key);
          break;
        case HostEvent::Kind::kScreenshot:
          HostScreenshot();  // written at the poll; ScreenshotWritten downloads it
          break;
      }
    }
  }

  // ---- Time ----

  // On the grid: present when something changed, then aim at the first tick still ahead.
  void Tick(double now) {
    if (Changed()) Present();
    next_tick_ = (std::floor(now / kTickMs) + 1) * kTickMs;
    idle_polls_ = 0;
  }

  void SleepUntil(double when) {
    const double left = when - Now();
    // Whole milliseconds, rounded up: waking a little after the tick beats spinning before it.
    emscripten_sleep(left > 0 ? static_cast<unsigned>(std::ceil(left)) : 0);
  }

  // Real-time wait that keeps the page answering and presenting on the grid.
  void WaitUntil(double end) {
    for (;;) {
      TakeEvents();
      const double now = Now();
      if (now >= next_tick_) Tick(now);
      if (now >= end) return;
      SleepUntil(std::min(end, next_tick_));
    }
  }

  void PaceReplay() {
    if (const std::optional<double> due = pacer_.Due(Now())) WaitUntil(*due);
  }

  bool Replaying() { return pacer_.Replaying(); }

  // ---- Drawing ----

  // The text screen is what the page shows in text mode with the window console.
  bool ShowsText() const { return !graphics_ && options_.window_console; }

  bool CursorLitNow() const { return CursorLit(static_cast<std::uint64_t>(Now())); }

  // How long an idle program may sleep: only input changes the screen of a waiting program (the
  // page blinks the text cursor), so this is a safety net.
  static double IdleWaitMs() { return 1000; }

  bool Changed() {
    if (graphics_ != shown_graphics_) return true;
    if (ShowsText()) {
      if (!(ShownText() == shown_text_)) return true;
    } else if (!graphics_) {
      return false;
    } else if (ShownFrame() != shown_frame_) {
      return true;
    }
    for (int i = 0; i < 256; ++i) {
      if (!(DacRead(static_cast<std::uint8_t>(i)) == shown_dac_[i])) return true;
    }
    return false;
  }

  // The page blinks the text cursor itself, on the VGA's schedule, from the two looks of its
  // cell: the program need not wake for it, and only that cell is drawn again.
  void SendCursorCell(const std::array<std::uint32_t, 256>& colour) {
    const int x0 = shown_text_.column * kTextCellWidth;
    const int y0 = shown_text_.row * kTextCellHeight;
    constexpr std::size_t kCell = kTextCellWidth * kTextCellHeight * 4;
    std::array<std::uint8_t, 2 * kCell> cells{};
    for (int lit = 0; lit < 2; ++lit) {
      PaintTextScreen(shown_text_, lit == 1, *text_pixels_);
      std::size_t n = static_cast<std::size_t>(lit) * kCell;
      for (int y = y0; y < y0 + kTextCellHeight; ++y) {
        for (int x = x0; x < x0 + kTextCellWidth; ++x) {
          const std::uint8_t index =
              (*text_pixels_)[static_cast<std::size_t>(y) * kTextPixelWidth + x];
          std::memcpy(&cells[n], &colour[index], 4);
          n += 4;
        }
      }
    }
    vek_web_cursor_cell(cells.data(), x0, y0, kTextCellWidth, kTextCellHeight);
  }

  // Shows the screen as it is now through the DAC and remembers it, to see what changes: the
  // frame in mode 13h, the text screen in text mode with the window console, else a blank screen.
  void Present() {
    shown_graphics_ = graphics_;
    std::array<std::uint32_t, 256> colour{};
    for (int i = 0; i < 256; ++i) {
      const DacEntry e = DacRead(static_cast<std::uint8_t>(i));
      shown_dac_[i] = e;
      const auto spread = [](std::uint8_t c) -> std::uint32_t { return DacTo8Bits(c); };
      // Canvas pixels are R, G, B, A in memory order: little-endian words.
      colour[i] = spread(e.red) | spread(e.green) << 8 | spread(e.blue) << 16 | 0xFF000000u;
    }
    if (ShowsText()) {
      shown_text_ = ShownText();
      shown_cursor_lit_ = CursorLitNow();
      PaintTextScreen(shown_text_, shown_cursor_lit_, *text_pixels_);
      Convert(text_pixels_->data(), kTextPixelWidth * kTextPixelHeight, colour);
      vek_web_present(rgba_.data(), kTextPixelWidth, kTextPixelHeight);
      SendCursorCell(colour);
      std::string characters;
      for (const TextCell& cell : shown_text_.cells) {
        characters.push_back(cell.character >= 0x20 && cell.character < 0x7F
                                 ? static_cast<char>(cell.character)
                                 : ' ');
      }
      vek_web_text_shown(characters.c_str());
      return;
    }
    shown_frame_ = ShownFrame();
    if (graphics_) {
      Convert(shown_frame_.data(), kFrameSize, colour);
    } else {
      std::fill(rgba_.begin(), rgba_.begin() + kFrameSize * 4, 0);
      for (int i = 0; i < kFrameSize; ++i) rgba_[static_cast<std::size_t>(i) * 4 + 3] = 0xFF;
    }
    vek_web_present(rgba_.data(), kFrameWidth, kFrameHeight);
  }

  void Convert(const std::uint8_t* indices, int count,
               const std::array<std::uint32_t, 256>& colour) {
    for (int i = 0; i < count; ++i) {
      std::memcpy(&rgba_[static_cast<std::size_t>(i) * 4], &colour[indices[i]], 4);
    }
  }

  Options options_;
  bool graphics_ = false;
  bool shown_graphics_ = false;
  PixelFrame shown_frame_{};
  std::array<DacEntry, 256> shown_dac_{};
  TextScreen shown_text_{};
  bool shown_cursor_lit_ = false;
  std::unique_ptr<TextPixels> text_pixels_ = std::make_unique<TextPixels>();
  // Big enough for the text screen's 640×400.
  std::array<std::uint8_t, kTextPixelWidth * kTextPixelHeight * 4> rgba_{};

  std::deque<HostEvent> events_;
  std::set<std::string> held_keys_;   // by their key codes ("KeyQ", "Digit2", ...)
  std::set<std::string> stale_keys_;  // held at the last mode switch
  double next_tick_ = 0;
  double last_pace_ = 0;
  int idle_polls_ = 0;

  ReplayPacer pacer_;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const Options& options, std::string& reason) {
  auto backend = std::make_unique<WebBackend>(options);
  if (!backend->Open(reason)) return nullptr;
  return backend;
}

}  // namespace platform
