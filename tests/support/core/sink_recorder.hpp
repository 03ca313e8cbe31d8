#pragma once

#include <glib.h>

#include <cstdint>
#include <functional>
#include <string>

namespace zvr::test {

// What reached the sink, measured in 10 ms windows of 16-bit stereo at 44100 Hz. Times count
// from the start of the span.
struct Recording {
  double peak = 0;           // 0..1
  double seconds = 0;        // length of the span
  double first_sound = -1;   // start of the first audible window, -1 if none
  double last_sound = -1;    // end of the last audible window, -1 if none
  double sound_seconds = 0;  // total length of the audible windows
  bool Heard() const { return first_sound >= 0; }
};

// Records the null sink of tests/headless/run.sh with parec into a temp file for as long as
// it lives. Check IsRecording() right after constructing it. Starting takes up to 2 s (an idle
// null sink wakes up that rarely), so keep one recorder and Take() one span after another.
class SinkRecorder {
 public:
  // A window is audible when its peak is above this.
  static constexpr double kAudible = 0.01;

  explicit SinkRecorder(const std::string& source = "testsink.monitor");
  ~SinkRecorder();
  SinkRecorder(const SinkRecorder&) = delete;
  SinkRecorder& operator=(const SinkRecorder&) = delete;

  // parec started and its first samples arrived; otherwise Error() says why.
  bool IsRecording() const { return pid_ != 0; }
  const std::string& Error() const { return error_; }

  // What was recorded since the last Take(), while recording goes on.
  Recording Peek() const;
  // The same, and the next span starts here.
  Recording Take();
  // Ends parec and takes the rest.
  Recording Stop();

 private:
  void EndParec();

  std::string file_;
  std::uintmax_t taken_ = 0;  // bytes of the file already taken
  GPid pid_ = 0;
  std::string error_;
};

// Records the sink while `action` runs and for 600 ms after, so that a sound it starts has
// ended and reached the sink. Each call starts parec anew (up to 2 s).
Recording RecordWhile(const std::function<void()>& action);

}  // namespace zvr::test
