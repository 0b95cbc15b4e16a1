// The recorder only ever sees what the replay will give the program: host input as the machine
// takes it at a poll, so one poll of the recording is one poll of the replay.
#include "platform/session_recorder.h"

#include <unistd.h>

#include <algorithm>

#include "platform/dos_file.h"
#include "platform/script.h"
#include "platform/write_fully.h"

namespace platform {
SessionRecorder::~SessionRecorder() {
  if (fd_ >= 0) close(fd_);
}

bool SessionRecorder::Open(const std::string& path, const std::string& program, bool window_console,
                           std::string& reason) {
  std::string head = "# A session of " + program + ", recorded as it was used";
  if (window_console) {
    head += ", the dialogue typed in the window.\n# Replay it in a copy of the folder as it was " +
            std::string("before the session:\n#   VEK_CONSOLE=window VEK_SCRIPT=") + path + " " +
            program + "\n";
  } else {
    head += ", the dialogue in the terminal.\n# Replay it in a copy of the folder as it was " +
            std::string("before the session, with the\n# lines noted below as typed in the ") +
            "terminal on standard input, one a line:\n#   VEK_CONSOLE=terminal VEK_SCRIPT=" + path +
            " " + program + " < ANSWERS\n";
  }
  head +=
      "# VEK_VIDEO=headless replays it without a window. A wait counts polls; its \"until\"\n"
      "# says when, in seconds, the hand got there, the pace a replay in the window keeps.\n";
  // Made by the replace path (never through a link, never over a device), then kept open so
  // that every line reaches the file as it happens.
  const int error = ReplaceFileKeepOpen(
      path, std::span(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()), &fd_);
  if (error != 0) {
    reason = "cannot create the recording " + path + ": " + std::string(DosErrorText(error));
    return false;
  }
  start_ = std::chrono::steady_clock::now();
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
  if (!text_.empty() && text_poll_ != poll) FlushText();
  text_poll_ = poll;
  text_ += EscapedKey(key);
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

void SessionRecorder::Note(std::uint64_t poll, const std::string& text) {
  FlushMove();
  FlushText();
  std::string line = "# " + text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  Line(poll, line);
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
  // "type" takes the rest of its line after one blank, blanks and "#" included; a blank at the
  // end would be lost to an editor that trims lines, so it goes as an escape.
  if (text_.back() == ' ') text_.replace(text_.size() - 1, 1, "\\x20");
  Line(text_poll_, "type " + text_);
  text_.clear();
}

void SessionRecorder::Line(std::uint64_t poll, const std::string& line) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start_);
  std::string text = poll > last_poll_
                         ? WaitLines(last_poll_, poll, static_cast<std::uint64_t>(elapsed.count()))
                         : std::string();
  last_poll_ = std::max(last_poll_, poll);
  text += line;
  text.push_back('\n');
  WriteOut(text);
}

void SessionRecorder::WriteOut(const std::string& text) {
  if (fd_ < 0) return;
  // A full disk must not stop the session being recorded.
  WriteFully(fd_, text.data(), text.size());
}

}  // namespace platform
