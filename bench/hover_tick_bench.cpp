// Cost of one hover tracker tick while the pointer rests on a hotspot: the state the 1 ms
// timer runs in. The controls are a fake with the real layout; reading the pointer from the
// X server is measured apart (bench_cursor_position).
//
//   bench_hover_tick [TICKS]     prints "ns_per_tick <best of 5 rounds>"
// Under callgrind, --toggle-collect='zvr::HoverTracker::Tick*' counts the ticks alone.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/core/fake_hover_controls.hpp"

int main(int argc, char** argv) {
  const long ticks = argc > 1 ? std::atol(argv[1]) : 1000000;
  zvr::Module1 flags;
  zvr::test::FakeHoverControls controls(flags);
  zvr::HoverTracker& tracker = controls.tracker;
  tracker.MouseMove(zvr::HoverRow::Back);
  controls.changes = 0;
  const zvr::forms::Point on_back{805, 25};

  std::vector<double> rounds;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < ticks; ++i) tracker.Tick(on_back);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    rounds.push_back(spent.count() / double(ticks));
  }
  if (controls.changes != 0 || !controls.timer || !flags.HoverBack) {
    std::fprintf(stderr, "bench_hover_tick: the tracker left the hotspot\n");
    return 1;
  }
  std::printf("ticks %ld\nns_per_tick %.2f\nns_per_tick_median %.2f\n", ticks,
              *std::min_element(rounds.begin(), rounds.end()),
              (std::nth_element(rounds.begin(), rounds.begin() + 2, rounds.end()), rounds[2]));
  return 0;
}
