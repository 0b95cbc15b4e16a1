// With NumLock on, a keypad digit comes both as a key-down event and as text; with it off only as
// the key-down event. Taking the key-down and skipping the text copy gives one digit either way.
#include "platform/sdl/sdl_keys.h"

namespace platform {
namespace {

// The keys a key-down event gives: the keypad digits whatever NumLock says, and the control
// keys the programs may look at. 0 when the key gives nothing (or gives text instead).
char KeyDownCharacter(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_0:
      return '0';
    case SDLK_KP_1:
      return '1';
    case SDLK_KP_2:
      return '2';
    case SDLK_KP_3:
      return '3';
    case SDLK_KP_4:
      return '4';
    case SDLK_KP_5:
      return '5';
    case SDLK_KP_6:
      return '6';
    case SDLK_KP_7:
      return '7';
    case SDLK_KP_8:
      return '8';
    case SDLK_KP_9:
      return '9';
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return '\r';
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}

}  // namespace

char KeyTranslator::FromKeyDown(SDL_Keycode sym) {
  const char c = KeyDownCharacter(sym);
  keypad_digit_ = c >= '0' && c <= '9' ? c : 0;
  return c;
}

std::string KeyTranslator::FromText(const char* text) {
  const char skip = keypad_digit_;
  keypad_digit_ = 0;
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p == text && *p == skip) continue;
    if (*p >= 0x20 && *p <= 0x7E) out.push_back(*p);
  }
  return out;
}

}  // namespace platform
