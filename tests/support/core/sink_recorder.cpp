/*
 * Records a sound source by running parec into a temp file, then measures the raw 16-bit stereo
 * samples in that file. The constructor starts parec and waits until bytes appear. Peek and Take
 * read the file from `taken_` onward, and only Take moves that offset, so spans taken one after
 * another never overlap. TakeSound and TakeAfter run the main loop before they take. EndParec,
 * called from Stop and from the destructor, ends the child.
 */
#include "support/core/sink_recorder.hpp"

#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/glib/owned.hpp"
#include "support/core/main_loop.hpp"

namespace zvr::test {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// 441 frames, which is 10 ms at 44100 Hz.
constexpr int kWindowFrames = kRate / 100;

// 4 bytes per frame: one 16-bit sample for each of the two channels.
constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * kChannels;

// Whole frames of the file from the given offset.
std::vector<char> ReadFrames(const std::string& file, std::uintmax_t offset) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  // Drops a trailing partial frame that parec may still be writing; e.g. 1001 bytes keep 1000 (250
  // frames). Take adds only the kept size to taken_, so the dropped byte is read again next time.
  bytes.resize(bytes.size() / kFrameBytes * kFrameBytes);
  return bytes;
}

Recording Measure(const std::vector<char>& bytes) {
  const std::size_t frames = bytes.size() / kFrameBytes;
  std::vector<std::int16_t> samples(frames * kChannels);
  std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t),
              reinterpret_cast<char*>(samples.data()));

  Recording result;
  result.seconds = static_cast<double>(frames) / kRate;
  // The last window may be shorter: 1000 frames give two windows of 441 and one of 118.
  for (std::size_t start = 0; start < frames; start += kWindowFrames) {
    const std::size_t end = std::min(frames, start + kWindowFrames);
    int peak = 0;
    for (std::size_t i = start * kChannels; i < end * kChannels; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    // Full scale -32768 gives 1.0; a peak of 328 (about 0.01001) is just audible, and 327 is not.
    const double level = peak / 32768.0;
    result.peak = std::max(result.peak, level);
    if (level > SinkRecorder::kAudible) {
      // Quiet windows between audible ones fall inside first_sound..last_sound but are not added
      // to sound_seconds.
      if (result.first_sound < 0) result.first_sound = static_cast<double>(start) / kRate;
      result.last_sound = static_cast<double>(end) / kRate;
      result.sound_seconds += static_cast<double>(end - start) / kRate;
    }
  }
  return result;
}

bool Exited(GPid pid) {
  int status = 0;
  // WNOHANG returns 0 while parec runs; once it has ended, this call reaps it.
  return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

SinkRecorder::SinkRecorder(const std::string& source) {
  ErrorSlot error;
  gchar* name = nullptr;
  const int fd = g_file_open_tmp("zvr-sink-XXXXXX.raw", &name, error.Out());
  if (fd < 0) {
    error_ = "no temp file: " + error.Message();
    return;
  }
  file_ = TakeString(name);

  const char* argv[] = {"parec",          "-d",           source.c_str(), "--latency-msec=20",
                        "--format=s16le", "--rate=44100", "--channels=2", nullptr};
  GPid pid = 0;
  // parec's stdout is the temp file. DO_NOT_REAP_CHILD keeps the pid for waitpid in Exited and
  // EndParec.
  const bool spawned = g_spawn_async_with_fds(
      nullptr, const_cast<gchar**>(argv), nullptr,
      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr,
      &pid, -1, fd, -1, error.Out());
  // The child holds its own descriptor, so closing ours does not stop its writing.
  close(fd);
  if (!spawned) {
    error_ = "cannot start parec: " + error.Message();
    return;
  }

  // The null sink's monitor delivers silence all the time, so data shows parec is connected.
  bool ended = false;
  const bool recording = WaitUntil(
      [&] {
        GStatBuf info;
        if (g_stat(file_.c_str(), &info) == 0 && info.st_size > 0) return true;
        // Exit is checked only while the file is still empty.
        ended = Exited(pid);
        return ended;
      },
      10s);
  // Exited has already reaped parec, so only the pid is closed; pid_ stays 0, so IsRecording() is
  // false.
  if (ended) {
    g_spawn_close_pid(pid);
    error_ = "parec ended at once (is this running under tests/headless/run.sh?)";
    return;
  }
  // Set before EndParec, which does nothing while pid_ is 0.
  pid_ = pid;
  if (!recording) {
    EndParec();
    error_ = "parec recorded nothing within 10 s";
  }
}

SinkRecorder::~SinkRecorder() {
  EndParec();
  // file_ is empty only when no temp file could be made.
  if (!file_.empty()) g_unlink(file_.c_str());
}

Recording SinkRecorder::Peek() const {
  // Leaves taken_ alone, so TakeSound can look at the growing span again and again.
  return file_.empty() ? Recording{} : Measure(ReadFrames(file_, taken_));
}

Recording SinkRecorder::Take() {
  if (file_.empty()) return {};
  const std::vector<char> bytes = ReadFrames(file_, taken_);
  taken_ += bytes.size();
  return Measure(bytes);
}

Recording SinkRecorder::Stop() {
  EndParec();
  return Take();
}

void SinkRecorder::EndParec() {
  if (pid_ == 0) return;
  kill(pid_, SIGTERM);
  // Gives parec up to 5 s after SIGTERM, then kills it and waits for it without a limit.
  if (!WaitUntil([this] { return Exited(pid_); }, 5s)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  g_spawn_close_pid(pid_);
  pid_ = 0;
}

Recording SinkRecorder::TakeSound(std::chrono::milliseconds limit) {
  // Each look reads the whole span again: not at every turn of the loop.
  RunUntil(
      [this] {
        const Recording span = Peek();
        // E.g. a 1.2 s span whose last audible window ends at 0.85 s has 0.35 s of quiet, at least
        // kSoundTail, so the wait ends.
        return span.Heard() &&
               span.seconds - span.last_sound >= std::chrono::duration<double>(kSoundTail).count();
      },
      limit, 20ms);
  // Takes even after a timeout, so the caller sees Heard() false when nothing came.
  return Take();
}

Recording SinkRecorder::TakeAfter(std::chrono::milliseconds window) {
  RunFor(window);
  return Take();
}

Recording RecordSound(const std::function<void()>& action) {
  SinkRecorder recorder;
  // EXPECT rather than ASSERT, so the action still runs when recording failed.
  EXPECT_TRUE(recorder.IsRecording()) << recorder.Error();
  action();
  return recorder.TakeSound();
}

Recording RecordSilence(const std::function<void()>& action) {
  SinkRecorder recorder;
  EXPECT_TRUE(recorder.IsRecording()) << recorder.Error();
  action();
  return recorder.TakeAfter();
}

}  // namespace zvr::test
