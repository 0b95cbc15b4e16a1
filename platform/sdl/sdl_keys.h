// Keys from the window as the characters the programs read: printable text, the keypad digits
// whatever NumLock says (without the copy of the digit that the text event brings after them),
// Enter, Backspace and Escape.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

class KeyTranslator {
 public:
  // The character a key-down event gives, 0 when it gives none (or gives text instead).
  char FromKeyDown(SDL_Keycode sym);
  // The printable characters of a text event; a keypad digit taken just before is not taken
  // twice, and bytes of other UTF-8 characters are dropped.
  std::string FromText(const char* text);
  // A key that gives nothing to the program comes between.
  void Reset() { keypad_digit_ = 0; }

 private:
  char keypad_digit_ = 0;  // a keypad digit just taken from its key-down event
};

}  // namespace platform
