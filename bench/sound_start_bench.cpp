// How long the interface thread waits for the sound player, in a fresh process each time (the
// sound libraries start once per process):
//   cold       the player made the way the program makes it after its first page is requested
//              (both sounds on at start);
//   switch_on  the first panel sound after sounds were switched on in the settings dialog: the
//              player is made by that first play, inside the handler of a hover entry.
// A 1 ms heartbeat timer runs on the main loop meanwhile; its longest gap over the next 2 s
// catches waits that come later than the call itself (bus messages, sound server), but on a
// loaded machine also the time the thread waits for a CPU. The main thread's own CPU time over
// the call and those 2 s is the work done on it, whatever the load.
//
//   none       neither: the heartbeat's own jitter on this machine, the floor of the others.
//   bench_sound_start cold|switch_on|none SOUND_FOLDER
// prints "call_ms <ms> stall_ms <ms> ui_cpu_ms <ms> ended <0|1>"; ended: the first sound played
// to its end.

#include <glib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/program/module1.hpp"
#include "sounds/sound_effects.hpp"
#include "sounds/sound_player.hpp"
#include "support/core/main_loop.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The longest time between two turns of the main loop, measured by a 1 ms timer.
class Heartbeat {
 public:
  Heartbeat() : last_(Clock::now()) { id_ = g_timeout_add(1, &Heartbeat::Beat, this); }
  ~Heartbeat() { g_source_remove(id_); }
  double LongestMs() const { return Ms(longest_); }

 private:
  static gboolean Beat(gpointer self) {
    auto* beat = static_cast<Heartbeat*>(self);
    const auto now = Clock::now();
    if (now - beat->last_ > beat->longest_) beat->longest_ = now - beat->last_;
    beat->last_ = now;
    return G_SOURCE_CONTINUE;
  }
  Clock::time_point last_;
  Clock::duration longest_{};
  guint id_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 3 || (mode != "cold" && mode != "switch_on" && mode != "none")) {
    std::fprintf(stderr, "usage: %s cold|switch_on|none SOUND_FOLDER\n", argv[0]);
    return 2;
  }
  const bool switch_on = mode == "switch_on";
  const std::string folder = argv[2];
  zvr::Module1 flags;
  flags.PanelSoundOn = true;

  // The loop is warm before the call, as the program's is.
  zvr::test::RunFor(std::chrono::milliseconds(100));
  std::unique_ptr<zvr::SoundPlayer> player;
  Clock::duration call{};
  double stall = 0;
  double cpu = 0;
  {
    Heartbeat heartbeat;
    zvr::test::RunFor(std::chrono::milliseconds(20));
    const double cpu_start = ThreadCpuMs();
    const auto start = Clock::now();
    if (mode != "none") player = std::make_unique<zvr::SoundPlayer>();
    if (switch_on) zvr::PlayPanelSound(flags, *player, folder);
    call = Clock::now() - start;
    zvr::test::RunFor(std::chrono::seconds(2));
    stall = heartbeat.LongestMs();
    cpu = ThreadCpuMs() - cpu_start;
  }
  const bool ended = switch_on ? !player->IsPlaying() : true;
  std::printf("call_ms %.2f stall_ms %.2f ui_cpu_ms %.2f ended %d\n", Ms(call),
              std::max(stall, Ms(call)), cpu, ended ? 1 : 0);
  return 0;
}
