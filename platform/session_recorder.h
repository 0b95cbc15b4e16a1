// A session recorded as a session script: what the hand did in the window (pointer moves,
// presses, keys, a close) with "wait" lines for the polls between, so that the script replays to
// the same screens and files. Each wait also says the wall-clock time at which it was over, so
// that a replay in the window goes at the pace of the hand, however fast the program polled. Each
// line goes out as it happens, so a program that dies still leaves the script up to its end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

class SessionRecorder {
 public:
  SessionRecorder() = default;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;
  ~SessionRecorder();

  // Creates (or empties) the file and writes its opening comments, which say how to replay it
  // (with the console it was recorded with); false with a reason.
  bool Open(const std::string& path, const std::string& program, bool window_console,
            std::string& reason);

  // The host input of the poll at script time `poll`, in the order it came. The pointer is in
  // frame pixels; bit 0 is the left button, 1 the right.
  void Move(std::uint64_t poll, int x, int y);
  void Button(std::uint64_t poll, int bit, bool down);
  void Key(std::uint64_t poll, char key);
  void Close(std::uint64_t poll);
  // A screenshot (F12) was written under the name.
  void Shot(std::uint64_t poll, const std::string& file);
  // A comment line: what the recording cannot replay by itself (a line typed in the terminal).
  void Note(std::uint64_t poll, const std::string& text);
  // The poll is over: its pointer position and typed text go out.
  void EndPoll();
  // The program ends with the code: the time up to its last poll and a closing comment.
  void Finish(std::uint64_t poll, int code);

 private:
  void FlushMove();
  void FlushText();
  void Line(std::uint64_t poll, const std::string& line);
  void WriteOut(const std::string& text);

  int fd_ = -1;
  std::chrono::steady_clock::time_point start_;
  std::uint64_t last_poll_ = 0;  // script time of the last line written
  bool move_pending_ = false;
  std::uint64_t move_poll_ = 0;
  int move_x_ = -1, move_y_ = -1;
  int written_x_ = -1, written_y_ = -1;
  std::uint64_t text_poll_ = 0;
  std::string text_;  // printable keys of one poll, for one "type" line
};

}  // namespace platform
