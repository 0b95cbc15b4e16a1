// Reading file bytes and text lines the way the DOS run time did: a character read past the
// end is 26 (Ctrl-Z), a line ends at CR and a following LF is taken with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

inline constexpr std::uint8_t kEndOfFileByte = 26;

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
  std::uint8_t Peek() const { return AtEnd() ? kEndOfFileByte : bytes_[pos_]; }

  // A line of at most max_length characters: the characters before the next CR or the end;
  // the rest of a longer line is skipped. The CR and an LF right after it are taken.
  std::string ReadLine(std::size_t max_length = 255) {
    std::string line;
    while (!AtEnd() && bytes_[pos_] != '\r') {
      if (line.size() < max_length) line.push_back(static_cast<char>(bytes_[pos_]));
      ++pos_;
    }
    SkipLineEnd();
    return line;
  }

  // Skips to the start of the next line.
  void SkipLine() {
    while (!AtEnd() && bytes_[pos_] != '\r') ++pos_;
    SkipLineEnd();
  }

 private:
  void SkipLineEnd() {
    if (!AtEnd() && bytes_[pos_] == '\r') {
      ++pos_;
      if (!AtEnd() && bytes_[pos_] == '\n') ++pos_;
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace platform
