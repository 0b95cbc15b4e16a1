// Runs a real program of the project the way a user would: in a folder of its own, with a chosen
// environment and standard input, collecting its exit code and its two output streams.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RunResult {
  int exit_code = -1;  // -1 when it did not end normally
  std::string out;
  std::string err;
  bool timed_out = false;  // killed at the deadline of RunProgramAnswering
};

// Starts program in folder dir with the current environment plus env (NAME, value), feeding
// input on standard input, with the given command-line arguments; waits for it.
RunResult RunProgram(const std::string& program, const std::filesystem::path& dir,
                     const std::vector<std::pair<std::string, std::string>>& env,
                     const std::string& input = "", const std::vector<std::string>& args = {});

// The same, sending the program the signal as soon as ready() says so (asked every 10 ms).
RunResult RunProgramSignalled(const std::string& program, const std::filesystem::path& dir,
                              const std::vector<std::pair<std::string, std::string>>& env,
                              const std::string& input, const std::function<bool()>& ready,
                              int signal_number);

// The same, keeping standard input open for a dialogue: each time the program's standard output
// grows, answer(all of it so far) gives the text to write to its standard input ("" for none).
// A program still running after time_limit is killed.
RunResult RunProgramAnswering(const std::string& program, const std::filesystem::path& dir,
                              const std::vector<std::pair<std::string, std::string>>& env,
                              const std::function<std::string(const std::string& out)>& answer,
                              std::chrono::steady_clock::duration time_limit);

// A fresh empty folder under the test temporary folder, named after the running test (and the
// suffix, for a test that needs more than one).
std::filesystem::path FreshFolder();
std::filesystem::path FreshFolder(const std::string& suffix);

std::string ReadText(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);

// How often `what` stands in `text`, overlapping ones counted too.
std::size_t Count(const std::string& text, const std::string& what);

}  // namespace testsupport
