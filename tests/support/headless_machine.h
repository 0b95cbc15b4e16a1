// A headless machine for the length of a test: started in the constructor, shut down at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace testsupport {

class HeadlessMachine {
 public:
  explicit HeadlessMachine(platform::Options options = {}) {
    options.headless = true;
    std::string why;
    started_ = platform::Start(options, why);
    EXPECT_TRUE(started_) << why;
  }
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;
  ~HeadlessMachine() { platform::Shutdown(); }

  bool started() const { return started_; }

 private:
  bool started_ = false;
};

// Fixture form, for test suites whose every test runs on a fresh machine.
class OnHeadlessMachine : public ::testing::Test {
 private:
  HeadlessMachine machine_;
};

}  // namespace testsupport
