// Text from files and typed answers as it may reach a terminal or the text screen: control bytes
// (an escape sequence could retitle or reprogram the user's terminal) are shown, not sent.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with every control character but the line feed in caret form ("^[" for ESC, "^G" for
// BEL, "^?" for DEL), C1 controls and bytes that are not UTF-8 as "?"; the rest as it is.
std::string ShownText(std::string_view text);

// At most the first `characters` UTF-8 characters of the text, never cutting one in two.
std::string_view FirstCharacters(std::string_view text, std::size_t characters);

}  // namespace platform
