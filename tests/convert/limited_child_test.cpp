// Work run in a limited child: its answer comes back whole, and each way it can fail to answer
// becomes its own end, with the parent untouched.
#include "convert/limited_child.h"

#include <gtest/gtest.h>

#include <csignal>
#include <list>
#include <vector>

#include "tests/support/sanitized.h"

namespace {

using testsupport::kSanitized;

using convert::ChildEnd;
using convert::ChildLimits;
using convert::RunInLimitedChild;

ChildLimits Small() {
  ChildLimits limits;
  limits.memory_bytes = 64 << 20;
  limits.cpu_seconds = 1;
  return limits;
}

TEST(LimitedChild, TheAnswerComesBackWhole) {
  std::vector<std::uint8_t> big(300000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  const auto r = RunInLimitedChild(Small(), big.size(), [&] { return big; });
  EXPECT_EQ(r.end, ChildEnd::kAnswered);
  EXPECT_EQ(r.answer, big);
  // One byte more than the parent takes is no answer.
  EXPECT_EQ(RunInLimitedChild(Small(), big.size() - 1, [&] { return big; }).end, ChildEnd::kFailed);
}

TEST(LimitedChild, EachWayOfNotAnsweringHasItsEnd) {
  volatile bool forever = true;
  struct Case {
    const char* what;
    std::function<std::vector<std::uint8_t>()> work;
    ChildEnd end;
    const char* text;
  };
  const Case cases[] = {
      {"a loop",
       [&] {
         while (forever) {
         }
         return std::vector<std::uint8_t>{};
       },
       ChildEnd::kTookTooLong, "took too long"},
      {"one allocation past the limit",
       [] { return std::vector<std::uint8_t>(std::size_t{128} << 20, 1); }, ChildEnd::kTooLarge,
       "too large"},
      // Small blocks until the address space is gone, each touched.
      {"many small ones",
       [] {
         std::list<std::vector<std::uint8_t>> blocks;
         for (;;) blocks.emplace_back(4096, 1);
         return std::vector<std::uint8_t>{};
       },
       ChildEnd::kTooLarge, "too large"},
      {"endless recursion",
       [] {
         std::function<int(int)> down = [&](int n) {
           volatile char frame[1024];
           frame[0] = static_cast<char>(n);
           return down(n + 1) + frame[0];
         };
         return std::vector<std::uint8_t>(static_cast<std::size_t>(down(0)));
       },
       ChildEnd::kFailed, "the reader failed"},
      {"a signal",
       [] {
         std::raise(SIGSEGV);
         return std::vector<std::uint8_t>{};
       },
       ChildEnd::kFailed, "the reader failed"},
      {"an exception", []() -> std::vector<std::uint8_t> { throw std::runtime_error("no"); },
       ChildEnd::kFailed, "the reader failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = RunInLimitedChild(Small(), 100, c.work);
    if (kSanitized && c.end == ChildEnd::kTooLarge) {
      EXPECT_NE(r.end, ChildEnd::kAnswered);
      continue;
    }
    EXPECT_EQ(r.end, c.end);
    EXPECT_STREQ(convert::ChildEndText(r.end), c.text);
    EXPECT_TRUE(r.answer.empty());
    // The child's resident memory stays within its limit and what it started with.
    if (!kSanitized) {
      EXPECT_LT(r.peak_kilobytes, 64 * 1024 + 64 * 1024);
    }
  }
}

}  // namespace
