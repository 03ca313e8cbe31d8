#pragma once

#include <glib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace zvr::test {

// A test that expects a sound waits for the sound itself, this long at most: the first sound
// after the program's start waits for the sound libraries, and a sanitized build on two busy
// cores has been heard over 3 s after the page it came with.
inline constexpr std::chrono::milliseconds kSoundDeadline = std::chrono::seconds(15);
// A sound has been heard whole once the sink has been quiet this long after it.
inline constexpr std::chrono::milliseconds kSoundTail = std::chrono::milliseconds(300);
// A test that expects silence listens this long after its action. Silence cannot be waited for,
// only listened to: a wrong sound later than this would go unheard.
inline constexpr std::chrono::milliseconds kQuietWindow = std::chrono::milliseconds(600);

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

  // Runs the main loop until a sound has been heard since the last Take() and has ended
  // (kSoundTail of quiet after it), or `limit` has passed; then takes the span.
  Recording TakeSound(std::chrono::milliseconds limit = kSoundDeadline);
  // Runs the main loop for `window`, then takes the span: for a test that expects silence.
  Recording TakeAfter(std::chrono::milliseconds window = kQuietWindow);

 private:
  void EndParec();

  std::string file_;
  std::uintmax_t taken_ = 0;  // bytes of the file already taken
  GPid pid_ = 0;
  std::string error_;
};

// Record the sink while `action` runs and then, with SinkRecorder::TakeSound, until the sound
// it started has been heard whole, or, with TakeAfter, for kQuietWindow. Each call starts parec
// anew (up to 2 s).
Recording RecordSound(const std::function<void()>& action);
Recording RecordSilence(const std::function<void()>& action);

}  // namespace zvr::test
