// Caret form is what terminals' own line editors show for control keys, so a user recognises it.
#include "platform/shown_text.h"

#include <cstdint>

namespace platform {
namespace {

// The length of the UTF-8 sequence starting at text[i] and its code point; 0 when it is none.
std::size_t Utf8Length(std::string_view text, std::size_t i, std::uint32_t& code) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (b < 0x80) {
    code = b;
    return 1;
  }
  if ((b & 0xE0) == 0xC0) {
    length = 2;
    code = b & 0x1Fu;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3;
    code = b & 0x0Fu;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4;
    code = b & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3Fu);
  }
  // Overlong forms, surrogates and values past Unicode are not UTF-8.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = Utf8Length(text, i, code);
    if (length == 0) {
      out.push_back('?');
      ++i;
      continue;
    }
    if (code == '\n') {
      out.push_back('\n');
    } else if (code < 0x20 || code == 0x7F) {
      out.push_back('^');
      out.push_back(static_cast<char>(code ^ 0x40));
    } else if (code >= 0x80 && code < 0xA0) {
      out.push_back('?');
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string_view FirstCharacters(std::string_view text, std::size_t characters) {
  std::size_t end = 0;
  for (std::size_t n = 0; n < characters && end < text.size(); ++n) {
    std::uint32_t code = 0;
    const std::size_t length = Utf8Length(text, end, code);
    // A byte that is not UTF-8 counts as one character of its own.
    end += length == 0 ? 1 : length;
  }
  return text.substr(0, end);
}

}  // namespace platform
