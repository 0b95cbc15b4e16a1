// Reading file bytes and text lines the way the DOS run time did: a character read past the
// end is 26 (Ctrl-Z). Text files come from DOS, Linux and old Mac editors alike, so a line ends
// at CR LF, at LF or at CR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uint8_t kEndOfFileByte = 26;

// The length of the line end at pos of text: 2 for CR LF, 1 for a lone CR or LF, 0 for none.
inline std::size_t LineEndLength(std::span<const std::uint8_t> text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == '\n') return 1;
  if (text[pos] != '\r') return 0;
  return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return AtEnd() ? 0 : bytes_.size() - pos_; }

  // The next byte, or 26 once the end is passed.
  std::uint8_t Next() {
    if (AtEnd()) return kEndOfFileByte;
    return bytes_[pos_++];
  }

  // A line of at most max_length characters: the characters before the next line end or the
  // end of the file; the rest of a longer line is skipped. The line end is taken.
  std::string ReadLine(std::size_t max_length = 255) {
    std::string line;
    while (!AtEnd() && !AtLineEnd()) {
      if (line.size() < max_length) line.push_back(static_cast<char>(bytes_[pos_]));
      ++pos_;
    }
    pos_ += LineEndLength(bytes_, pos_);
    return line;
  }

  // Skips to the start of the next line.
  void SkipLine() {
    while (!AtEnd() && !AtLineEnd()) ++pos_;
    pos_ += LineEndLength(bytes_, pos_);
  }

 private:
  bool AtLineEnd() const { return bytes_[pos_] == '\r' || bytes_[pos_] == '\n'; }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Splits text into its lines: each line without its line end, a last line without one
// included; "a\r\n" is one line, "a\r\nb" two.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  // The next line into line; false when the text is used up.
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    line = text_.substr(pos_, end - pos_);
    pos_ = end + LineEndLength(Bytes(), end);
    return true;
  }

 private:
  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace platform
