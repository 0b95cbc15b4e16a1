// The recorder only ever sees what the replay will give the program: host input as the machine
// takes it at a poll, so one poll of the recording is one poll of the replay.
#include "platform/session_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// The longest "wait" a script takes; longer pauses are written as several.
constexpr std::uint64_t kLongestWait = 100'000'000;

const char* KeyName(char key) {
  switch (key) {
    case '\r':
      return "enter";
    case 8:
      return "backspace";
    case 27:
      return "escape";
    default:
      return nullptr;
  }
}

}  // namespace

SessionRecorder::~SessionRecorder() {
  if (fd_ >= 0) close(fd_);
}

bool SessionRecorder::Open(const std::string& path, const std::string& program,
                           std::string& reason) {
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    reason = "cannot create the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  WriteOut("# A session of " + program + ", recorded as it was used. Replay it in the same folder" +
           " with\n# the same files and the same answers to the text-mode questions:\n#   " +
           "VEK_SCRIPT=" + path + " " + program + "\n");
  return true;
}

void SessionRecorder::Move(std::uint64_t poll, int x, int y) {
  FlushText();
  // Only where the pointer is at the end of a poll counts; the moves within one poll are one.
  move_pending_ = true;
  move_poll_ = poll;
  move_x_ = x;
  move_y_ = y;
}

void SessionRecorder::Button(std::uint64_t poll, int bit, bool down) {
  // The programs read the left and right buttons only; the middle one is left out.
  if (bit != 0 && bit != 1) return;
  FlushMove();
  FlushText();
  Line(poll, std::string(down ? "down " : "up ") + (bit == 0 ? "left" : "right"));
}

void SessionRecorder::Key(std::uint64_t poll, char key) {
  FlushMove();
  if (const char* name = KeyName(key)) {
    FlushText();
    Line(poll, std::string("key ") + name);
  } else if (key >= 0x20 && key <= 0x7E) {
    if (!text_.empty() && text_poll_ != poll) FlushText();
    text_poll_ = poll;
    text_.push_back(key);
  }
}

void SessionRecorder::Close(std::uint64_t poll) {
  FlushMove();
  FlushText();
  Line(poll, "close");
}

void SessionRecorder::Shot(std::uint64_t poll, const std::string& file) {
  FlushMove();
  FlushText();
  Line(poll, "shot " + file);
}

void SessionRecorder::EndPoll() {
  FlushMove();
  FlushText();
}

void SessionRecorder::Finish(std::uint64_t poll, int code) {
  EndPoll();
  if (fd_ < 0) return;
  Line(poll, "# the program ended here with exit code " + std::to_string(code));
  close(fd_);
  fd_ = -1;
}

void SessionRecorder::FlushMove() {
  if (!move_pending_) return;
  move_pending_ = false;
  if (move_x_ == written_x_ && move_y_ == written_y_) return;
  written_x_ = move_x_;
  written_y_ = move_y_;
  Line(move_poll_, "move " + std::to_string(move_x_) + " " + std::to_string(move_y_));
}

void SessionRecorder::FlushText() {
  if (text_.empty()) return;
  // "type" takes the rest of its line after one blank, blanks and "#" included.
  Line(text_poll_, "type " + text_);
  text_.clear();
}

void SessionRecorder::Line(std::uint64_t poll, const std::string& line) {
  std::string text;
  while (poll > last_poll_) {
    const std::uint64_t wait = std::min(poll - last_poll_, kLongestWait);
    text += "wait " + std::to_string(wait) + "\n";
    last_poll_ += wait;
  }
  text += line;
  text.push_back('\n');
  WriteOut(text);
}

void SessionRecorder::WriteOut(const std::string& text) {
  if (fd_ < 0) return;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk must not stop the session being recorded
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace platform
