// What the hover tick spends outside the tracker: reading the pointer from the X server. Runs
// a real main window (no page) on the display and times, per call:
//   get_position   gdk_device_get_position, one round trip to the X server
//   get_origin     gdk_window_get_origin, the window's place (another round trip)
//   CursorPosition Form1::CursorPosition(), what every tick calls
// Prints "<name>_us <best of 5 rounds>" lines (wall time per call; the best round is the one
// least disturbed by other work on the machine), then the main thread's CPU use, in % of one
// core, with a 1 ms GLib timeout running for 2 s that
//   timer_empty    does nothing (the bare cost of waking up every millisecond)
//   timer_cursor   calls CursorPosition()
//   timer1         is the window's own Timer1, the real tick (pointer parked outside)
// with "<name>_hz" the ticks per second where they can be counted.

#include <gdk/gdk.h>
#include <glib.h>
#include <gtkmm/main.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/app.hpp"
#include "main_window/form1.hpp"
#include "support/core/main_loop.hpp"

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

void TimerCpu(const char* name, std::function<void()> work) {
  constexpr double kSeconds = 2;
  Ticker ticker{std::move(work)};
  const guint source = g_timeout_add(1, &Ticker::Tick, &ticker);
  const double cpu = LoopCpuPercent(kSeconds);
  g_source_remove(source);
  std::printf("%s_cpu_pct %.2f\n%s_hz %.0f\n", name, cpu, name, double(ticker.ticks) / kSeconds);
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
  GdkWindow* gdk_window = window.get_window()->gobj();
  int x = 0, y = 0;
  std::printf("get_position_us %.2f\n",
              BestMicroseconds(calls, [&] { gdk_device_get_position(pointer, nullptr, &x, &y); }));
  std::printf("get_origin_us %.2f\n",
              BestMicroseconds(calls, [&] { gdk_window_get_origin(gdk_window, &x, &y); }));
  bool read = true;
  std::printf("CursorPosition_us %.2f\n",
              BestMicroseconds(calls, [&] { read = read && window.CursorPosition().has_value(); }));

  TimerCpu("timer_empty", nullptr);
  TimerCpu("timer_cursor", [&] { read = read && window.CursorPosition().has_value(); });
  window.Timer1.SetEnabled(true);
  std::printf("timer1_cpu_pct %.2f\n", LoopCpuPercent(2));
  window.Timer1.SetEnabled(false);
  return read ? 0 : 1;
}
