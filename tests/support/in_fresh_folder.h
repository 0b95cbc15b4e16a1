// A fixture for tests of code that works in the current folder: each test runs with a fresh
// empty folder (testsupport::FreshFolder) as the working directory, and the old one comes back
// after it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_program.h"

namespace testsupport {

class InFreshFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = FreshFolder();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override { std::filesystem::current_path(old_); }

  std::filesystem::path old_, dir_;
};

}  // namespace testsupport
