// The beep on the headless machine: one logged tone of the frequency and length asked for, and
// the wait itself in virtual time.
#include "shell/beep.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

TEST(Beep, LogsOneToneOfTheFrequencyAndLengthAndWaitsThatLong) {
  platform::Options o;
  o.headless = true;
  std::string why;
  ASSERT_TRUE(platform::Start(o, why)) << why;
  // The tones the tools give.
  const std::pair<unsigned, unsigned> tones[] = {{550, 250},   {550, 100}, {200, 250},
                                                 {2000, 2000}, {200, 500}, {1000, 250}};
  for (const auto& [hz, ms] : tones) {
    const std::size_t lines = platform::EventLines().size();
    const std::uint64_t before = platform::VirtualTime();
    shell::Beep(hz, ms);
    ASSERT_EQ(platform::EventLines().size(), lines + 1);
    EXPECT_EQ(platform::EventLines().back(),
              "beep " + std::to_string(hz) + " " + std::to_string(ms));
    EXPECT_EQ(platform::VirtualTime() - before, ms);
  }
  platform::Shutdown();
}

}  // namespace
