// What the hover tick spends outside the tracker: reading the pointer from the X server. Runs
// a real main window (no page) on the display, puts the pointer on the Back chevron (a real
// move through the X server, so the window hovers it) and times, per call:
//   get_position   gdk_device_get_position, one round trip to the X server
//   get_origin     gdk_window_get_origin, the window's place (another round trip)
//   CursorPosition Form1::CursorPosition(), what every tick calls
// Prints "<name>_us <best of 5 rounds>" lines (wall time per call; the best round is the one
// least disturbed by other work on the machine), then the main thread's CPU use, in % of one
// core (median of 8 rounds of 0.5 s, taken in turns), with a 1 ms GLib timeout that
//   timer_empty    does nothing (the bare cost of waking up every millisecond)
//   timer_cursor   calls CursorPosition()
//   timer_query    asks the X server where the pointer is, as a tick must when our windows'
//                  events have not told
// and with the window's own Timer1, the real tick, the pointer resting on Back (timer1), and
// "timer_empty_hz", the empty timer's ticks per second.

#include <gdk/gdk.h>
#include <glib.h>
#include <gtkmm/main.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

#include "app/app.hpp"
#include "main_window/form1.hpp"
#include "support/core/main_loop.hpp"
#include "support/program_access.hpp"

namespace {

double BestMicroseconds(int calls, const std::function<void()>& call) {
  std::vector<double> rounds;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    rounds.push_back(spent.count() / calls);
  }
  return *std::min_element(rounds.begin(), rounds.end());
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Main-thread CPU, in % of one core, while the main loop runs for `seconds`.
double LoopCpuPercent(double seconds) {
  const double cpu = ThreadCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const auto until = start + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) g_main_context_iteration(nullptr, TRUE);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return 100.0 * (ThreadCpuSeconds() - cpu) / spent.count();
}

struct Ticker {
  std::function<void()> work;
  long ticks = 0;
  static gboolean Tick(gpointer self) {
    auto* ticker = static_cast<Ticker*>(self);
    ++ticker->ticks;
    if (ticker->work) ticker->work();
    return G_SOURCE_CONTINUE;
  }
};

// One round of a bare 1 ms GLib timeout doing `work`: main-thread CPU %, ticks added to `ticks`.
double TimeoutCpu(double seconds, std::function<void()> work, long& ticks) {
  Ticker ticker{std::move(work)};
  const guint source = g_timeout_add(1, &Ticker::Tick, &ticker);
  const double cpu = LoopCpuPercent(seconds);
  g_source_remove(source);
  ticks += ticker.ticks;
  return cpu;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  Gtk::Main gtk(argc, argv);
  const int calls = argc > 1 ? std::atoi(argv[1]) : 2000;

  zvr::AppConfig config = zvr::AppConfig::Installed();
  config.start_address.clear();  // no page: only the banner and the pointer matter here
  config.settings_path = std::string(g_get_tmp_dir()) + "/bench-cursor-settings.ini";
  zvr::App app(config);
  zvr::Form1& window = app.Start();
  if (!zvr::test::RunUntil([&] { return window.get_mapped() && window.get_window(); },
                           std::chrono::seconds(10))) {
    std::fprintf(stderr, "bench_cursor_position: the window did not appear\n");
    return 1;
  }
  while (g_main_context_iteration(nullptr, FALSE)) {
  }

  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  // Resting on Back, silently: the hover is applied, then its timer waits for its own run below.
  app.flags.PanelSoundOn = false;
  GdkScreen* screen = gdk_window_get_screen(window.get_window()->gobj());
  gdk_device_warp(pointer, screen, 800, 20);
  gdk_device_warp(pointer, screen, 805, 25);
  if (!zvr::test::RunUntil([&] { return app.flags.HoverBack; }, std::chrono::seconds(10))) {
    std::fprintf(stderr, "bench_cursor_position: Back did not light up under the pointer\n");
    return 1;
  }
  // The last moves arrive, each one starting the timer again; then it is stopped for the
  // measurements of bare timers.
  zvr::test::RunFor(std::chrono::milliseconds(300));
  zvr::test::Inside(window).Timer1.SetEnabled(false);
  GdkWindow* gdk_window = window.get_window()->gobj();
  int x = 0, y = 0;
  std::printf("get_position_us %.2f\n",
              BestMicroseconds(calls, [&] { gdk_device_get_position(pointer, nullptr, &x, &y); }));
  std::printf("get_origin_us %.2f\n",
              BestMicroseconds(calls, [&] { gdk_window_get_origin(gdk_window, &x, &y); }));
  bool read = true;
  std::printf("CursorPosition_us %.2f\n", BestMicroseconds(calls, [&] {
                read = read && zvr::test::Inside(window).CursorPosition().has_value();
              }));

  // The timers take turns, each round in another order, so that the load of the rest of the
  // machine and what one leaves to the next fall on all of them alike; each one's median round
  // is printed.
  constexpr int kRounds = 8;
  constexpr double kRoundSeconds = 0.5;
  std::vector<double> empty, cursor, query, timer1;
  long empty_ticks = 0, other_ticks = 0;
  bool bare = true, hovered = true;
  const std::function<void()> timers[] = {
      [&] { empty.push_back(TimeoutCpu(kRoundSeconds, nullptr, empty_ticks)); },
      [&] {
        cursor.push_back(TimeoutCpu(
            kRoundSeconds,
            [&] { read = read && zvr::test::Inside(window).CursorPosition().has_value(); },
            other_ticks));
      },
      [&] {
        query.push_back(TimeoutCpu(
            kRoundSeconds,
            [&] {
              GdkModifierType mask;
              gdk_window_get_device_position(gdk_window, pointer, &x, &y, &mask);
            },
            other_ticks));
      },
      [&] {
        bare = bare && !zvr::test::Inside(window).Timer1.Enabled();
        zvr::test::Inside(window).Timer1.SetEnabled(true);
        timer1.push_back(LoopCpuPercent(kRoundSeconds));
        hovered = hovered && app.flags.HoverBack && zvr::test::Inside(window).Timer1.Enabled();
        zvr::test::Inside(window).Timer1.SetEnabled(false);
      },
  };
  constexpr int kTimers = std::size(timers);
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kTimers; ++i) timers[(round + i) % kTimers]();
  }
  std::printf("timer_empty_cpu_pct %.2f\ntimer_empty_hz %.0f\n", Median(empty),
              double(empty_ticks) / (kRounds * kRoundSeconds));
  std::printf("timer_cursor_cpu_pct %.2f\n", Median(cursor));
  std::printf("timer_query_cpu_pct %.2f\n", Median(query));
  std::printf("timer1_cpu_pct %.2f\n", Median(timer1));
  if (!bare) std::fprintf(stderr, "bench_cursor_position: Timer1 ran beside the bare timers\n");
  if (!hovered) std::fprintf(stderr, "bench_cursor_position: Back lost its hover\n");
  return read && bare && hovered ? 0 : 1;
}
