// Running a child program "through the command interpreter". There is no COMMAND.COM here: the
// "/C" command text names a DOS program, which is found without regard to case and without its
// ".exe", and started directly with no shell in between, so no text of the command can become
// shell syntax.
#include <dirent.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/machine.h"

extern char** environ;

namespace platform {
namespace {

std::vector<std::string> SplitWords(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// An executable in dir named like program without regard to case.
std::string FindIn(const std::string& dir, const std::string& program) {
  const std::string exact = dir + "/" + program;
  if (IsExecutableFile(exact)) return exact;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return {};
  std::string found;
  while (const dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, program.c_str()) == 0 && IsExecutableFile(dir + "/" + e->d_name)) {
      if (found.empty() || found > e->d_name) found = e->d_name;
    }
  }
  closedir(d);
  return found.empty() ? std::string() : dir + "/" + found;
}

std::string FindProgram(const std::string& program) {
  // A name with a folder in it is not looked up anywhere: only plain program names run.
  if (program.empty() || program.find('/') != std::string::npos) return {};
  const std::string own = ExecutableFolder();
  if (!own.empty()) {
    if (std::string p = FindIn(own, program); !p.empty()) return p;
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    if (std::string p = FindIn(dir, program); !p.empty()) return p;
  }
  return {};
}

}  // namespace

std::string ExecutableFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int RunCommand(std::string_view command_text) {
  Machine& m = TheMachine();
  m.log.Write("run " + std::string(command_text));

  std::vector<std::string> words = SplitWords(command_text);
  if (!words.empty() && strcasecmp(words.front().c_str(), "/C") == 0) words.erase(words.begin());
  if (words.empty()) return -1;
  std::string program = words.front();
  if (program.size() > 4 && strcasecmp(program.c_str() + program.size() - 4, ".exe") == 0) {
    program.resize(program.size() - 4);
  }
  const std::string path = FindProgram(program);
  if (path.empty()) return -1;

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (std::size_t i = 1; i < words.size(); ++i) argv.push_back(words[i].data());
  argv.push_back(nullptr);

  std::cout.flush();
  std::cerr.flush();
  m.backend->BeforeChild();
  pid_t pid = 0;
  int code = -1;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  m.backend->AfterChild();
  return code;
}

}  // namespace platform
