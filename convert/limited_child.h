// Work that cannot be bounded from inside (a third-party parser) run in a child process with
// limits on its address space, its processor time and its stack, its answer handed back through
// a pipe. Whatever the child does, the parent comes back with the answer or a short reason.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace convert {

struct ChildLimits {
  std::uint64_t memory_bytes = 0;        // address space the work may add to what it starts with
  std::uint64_t cpu_seconds = 0;         // processor time; the wall clock allows a few times more
  std::uint64_t stack_bytes = 16 << 20;  // the main stack, recursion included
};

enum class ChildEnd {
  kAnswered,     // the work ran to the end and its answer came back whole
  kTooLarge,     // the work needed more memory than its limit
  kTookTooLong,  // the processor-time limit or the wall-clock deadline ended it
  kFailed,       // a signal, or an end without a whole answer
};

struct ChildResult {
  ChildEnd end = ChildEnd::kFailed;
  std::vector<std::uint8_t> answer;
  long peak_kilobytes = 0;  // the child's largest resident size
};

// The words the converter prints for an end: "too large", "took too long", "the reader failed".
const char* ChildEndText(ChildEnd end);

// Runs work in a forked child under the limits and gives back what it returned. An answer longer
// than most_answer_bytes is taken as a failure, so the parent's own memory stays bounded too.
ChildResult RunInLimitedChild(const ChildLimits& limits, std::size_t most_answer_bytes,
                              const std::function<std::vector<std::uint8_t>()>& work);

}  // namespace convert
