// Panel sound latency: from the call to PlayPanelSound until its first audible sample comes
// out of the PulseAudio null sink "testsink" (tests/headless/run.sh).
//
// parec records the sink's monitor in 5 ms fragments into a pipe; a thread reads it and
// stamps every read with the monotonic clock, the clock the call is stamped with. A sample's
// time is its read's stamp less the samples that follow it in that read; what remains of the
// recording path (sink to monitor to parec to us, a few ms) is counted in, so the figure is
// an upper bound. The panel sound's first sample is already audible, so no offset inside the
// file is subtracted.
//
//   bench_sound_latency SOUND_FOLDER [RUNS]
// prints per run "latency_ms <ms> read_ms <ms>", the second being the read's own stamp.

#include <glib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/program/module1.hpp"
#include "sounds/sound_effects.hpp"
#include "sounds/sound_player.hpp"
#include "support/core/main_loop.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using zvr::test::RunFor;
using zvr::test::RunUntil;
constexpr int kRate = 44100;
constexpr int kAudible = 328;  // 1% of full scale, as the tests' recorder counts

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

struct Monitor {
  std::atomic<std::int64_t> frames{0};
  std::atomic<std::int64_t> last_loud_frame{-1};
  std::atomic<std::int64_t> first_loud_ns{0};  // of the first loud sample since Arm()
  std::atomic<std::int64_t> first_read_ns{0};  // when the read holding it returned
  std::atomic<bool> armed{false};
  std::atomic<bool> done{false};

  void Arm() {
    first_loud_ns = 0;
    armed = true;
  }

  void Read(int fd) {
    std::vector<std::int16_t> buffer(4096);
    for (;;) {
      const ssize_t got = read(fd, buffer.data(), buffer.size() * sizeof(std::int16_t));
      const std::int64_t stamp = NowNs();
      if (got <= 0) break;
      const std::int64_t count = got / std::int64_t(sizeof(std::int16_t));
      const std::int64_t base = frames;
      for (std::int64_t i = 0; i < count; ++i) {
        if (std::abs(int(buffer[i])) < kAudible) continue;
        last_loud_frame = base + i;
        if (armed.exchange(false)) {
          first_read_ns = stamp;
          first_loud_ns = stamp - (count - i) * 1000000000 / kRate;
        }
      }
      frames = base + count;
    }
    done = true;
  }

  // Recorded frames since the last audible one.
  std::int64_t QuietFrames() const { return frames - last_loud_frame; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SOUND_FOLDER [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const int runs = argc > 2 ? std::atoi(argv[2]) : 20;

  const char* parec[] = {"parec",
                         "-d",
                         "testsink.monitor",
                         "--latency-msec=5",
                         "--raw",
                         "--format=s16le",
                         "--rate=44100",
                         "--channels=1",
                         nullptr};
  GPid pid = 0;
  int out = -1;
  zvr::ErrorSlot error;
  if (!g_spawn_async_with_pipes(nullptr, const_cast<gchar**>(parec), nullptr, G_SPAWN_SEARCH_PATH,
                                nullptr, nullptr, &pid, nullptr, &out, nullptr, error.Out())) {
    std::fprintf(stderr, "bench_sound_latency: parec: %s\n", error.Message().c_str());
    return 1;
  }
  Monitor monitor;
  std::thread reader([&] { monitor.Read(out); });

  zvr::SoundPlayer player;
  zvr::Module1 flags;
  flags.PanelSoundOn = true;
  // The player connects to the sound server in the background; the recorder needs its first
  // fragments (an idle null sink may take a while to wake).
  RunUntil([&] { return monitor.frames >= kRate / 2 || monitor.done; }, std::chrono::seconds(10));
  RunFor(std::chrono::milliseconds(500));

  int status = 0;
  for (int run = 0; run < runs && monitor.frames > 0; ++run) {
    monitor.Arm();
    const std::int64_t called = NowNs();
    zvr::PlayPanelSound(flags, player, folder);
    const auto give_up = Clock::now() + std::chrono::seconds(3);
    while (monitor.first_loud_ns == 0 && Clock::now() < give_up) {
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (monitor.first_loud_ns == 0) {
      std::printf("latency_ms none\n");
      status = 1;
    } else {
      std::printf("latency_ms %.2f read_ms %.2f\n", double(monitor.first_loud_ns - called) / 1e6,
                  double(monitor.first_read_ns - called) / 1e6);
    }
    std::fflush(stdout);
    // The sound ends and the sink is quiet again before the next one.
    RunUntil([&] { return !player.IsPlaying() && monitor.QuietFrames() >= kRate / 5; },
             std::chrono::seconds(5));
    RunFor(std::chrono::milliseconds(200));
  }
  if (monitor.frames == 0) {
    std::fprintf(stderr, "bench_sound_latency: nothing recorded from testsink.monitor\n");
    status = 1;
  }
  kill(pid, SIGTERM);
  reader.join();
  close(out);
  g_spawn_close_pid(pid);
  return status;
}
