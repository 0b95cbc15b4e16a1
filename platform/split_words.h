// A line cut into its words at blanks and tabs: a command line's program and arguments, a
// script line's verb and values.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The words of s; runs of blanks and tabs separate them and none is empty.
inline std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

}  // namespace platform
