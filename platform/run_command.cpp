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

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/machine.h"
#include "platform/split_words.h"

extern char** environ;

namespace platform {
namespace {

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

ProgramEntry FindLinkedProgram(const Machine& m, const std::string& program) {
  for (const auto& [name, entry] : m.programs) {
    if (strcasecmp(name.c_str(), program.c_str()) == 0) return entry;
  }
  return nullptr;
}

int RunLinkedProgram(Machine& m, const std::string& name, ProgramEntry entry,
                     const std::span<const std::uint8_t>* handoff) {
  // The parent's program state as a value (on the heap: it holds a frame), put back whole when
  // the child ends; the input too when the child has a script of its own. The machine itself
  // (window, console, log, clock, mode) stays.
  const auto parent = std::make_unique<ProgramState>(m);
  const std::uint8_t parent_mode = m.mode;
  m.handoff.reset();
  if (handoff != nullptr) m.handoff.emplace(handoff->begin(), handoff->end());

  // The child reads its options as it would at its own start.
  Options child = m.options;
  child.program_handles_close = false;
  child.script_text.clear();
  child.script_path.clear();
  const std::string script_var = Upper(name) + "_SCRIPT";
  std::optional<InputState> parent_input;
  if (Env(script_var.c_str()) != nullptr) {
    child.script_path = Env(script_var.c_str());
    std::optional<Script> script;
    std::string reason;
    if (!LoadScript(child, script, reason)) {
      ConsoleErrorLine(name + ": " + reason);
      return 2;
    }
    parent_input = std::move(static_cast<InputState&>(m));
    static_cast<InputState&>(m) = InputState{};
    m.script = std::move(script);
  }
  // A signal ends the child at its next poll, as it ended the child process; the parent then
  // sees it as it would have.
  m.program_handles_signals = false;
  m.options = child;
  m.program = name;
  m.title_detail.clear();
  m.shot_number = 0;
  m.backend->TitleChanged(WindowTitle());
  m.backend->ProgramSwitched();

  int code = 0;
  ++m.child_depth;
  try {
    code = entry();
    LogExit(m, code);
  } catch (const ChildExit& e) {
    code = e.code;
  }
  --m.child_depth;
  std::cout.flush();

  if (parent_input) static_cast<InputState&>(m) = std::move(*parent_input);
  static_cast<ProgramState&>(m) = std::move(*parent);
  if (m.mode != parent_mode) {
    // A child that stopped in another mode: the parent's mode back, and its text screen as the
    // child left it (a run-time error written meanwhile shows).
    m.mode = parent_mode;
    m.backend->ModeChanged(m.mode);
  }
  m.backend->TitleChanged(WindowTitle());
  m.backend->ProgramSwitched();
  return code;
}

}  // namespace

void AddProgram(std::string_view name, ProgramEntry entry) {
  TheMachine().programs.emplace_back(std::string(name), entry);
}

std::string ExecutablePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string ExecutableFolder() {
  const std::string path = ExecutablePath();
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

namespace {

constexpr const char* kHandoffVariable = "VEK_HANDOFF";
// A hand-over is two names of at most 255 characters and their line ends.
constexpr std::size_t kLongestHandoff = 4096;

// The environment for a child, with VEK_HANDOFF naming the file (or without it).
std::vector<std::string> ChildEnvironment(const std::string& handoff_file) {
  std::vector<std::string> env;
  const std::string prefix = std::string(kHandoffVariable) + "=";
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).rfind(prefix, 0) != 0) env.emplace_back(*e);
  }
  if (!handoff_file.empty()) env.push_back(prefix + handoff_file);
  return env;
}

int Run(std::string_view command_text, const std::span<const std::uint8_t>* handoff) {
  Machine& m = TheMachine();
  m.log.Write("run " + std::string(command_text));

  const std::vector<std::string_view> split = SplitWords(command_text);
  std::vector<std::string> words(split.begin(), split.end());
  if (!words.empty() && strcasecmp(words.front().c_str(), "/C") == 0) words.erase(words.begin());
  if (words.empty()) return -1;
  std::string program = words.front();
  if (program.size() > 4 && strcasecmp(program.c_str() + program.size() - 4, ".exe") == 0) {
    program.resize(program.size() - 4);
  }
  // One of the suite's own programs runs on this machine, in the same window.
  if (words.size() == 1) {
    if (const ProgramEntry entry = FindLinkedProgram(m, program)) {
      std::string name = program;
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return RunLinkedProgram(m, name, entry, handoff);
    }
  }
  const std::string path = FindProgram(program);
  if (path.empty()) return -1;

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (std::size_t i = 1; i < words.size(); ++i) argv.push_back(words[i].data());
  argv.push_back(nullptr);

  // The hand-over file is this run's alone: the process id and a try count make its name.
  std::string handoff_file;
  if (handoff != nullptr) {
    for (int attempt = 0; handoff_file.empty() && attempt < 1000; ++attempt) {
      const std::string name =
          ".vek-handoff-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
      if (!ResolveFileName(name) && ReplaceFile(name, *handoff) == 0) handoff_file = name;
    }
    if (handoff_file.empty()) return -1;
  }
  std::vector<std::string> env = ChildEnvironment(handoff_file);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::cout.flush();
  std::cerr.flush();
  m.backend->BeforeChild();
  pid_t pid = 0;
  int code = -1;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  m.backend->AfterChild();
  if (!handoff_file.empty()) RemoveFile(handoff_file);
  return code;
}

}  // namespace

int RunCommand(std::string_view command_text) {
  return Run(command_text, nullptr);
}

int RunCommandHandingOver(std::string_view command_text, std::span<const std::uint8_t> handoff) {
  return Run(command_text, &handoff);
}

std::optional<std::vector<std::uint8_t>> HandedOver() {
  Machine& m = TheMachine();
  if (m.child_depth > 0) return m.handoff;
  const char* file = Env(kHandoffVariable);
  if (file == nullptr) return std::nullopt;
  ReadResult r = ReadFile(file);
  if (r.dos_error != 0 || r.bytes.size() > kLongestHandoff) return std::nullopt;
  return std::move(r.bytes);
}

}  // namespace platform
