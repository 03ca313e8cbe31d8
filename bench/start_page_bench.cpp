// The start page against a plain local page, each in a fresh program, alternating, after a
// warm-up round of each:
//   launch   from making the program (engine, first window, a new web process) to the end of
//            the first window's load, which waits for the page's pictures and style as the
//            load event does
//   again    the same page loaded once more in that window: the page's own cost, without the
//            web process's start and its noise
// Prints "<page>_<measure>_ms median min max" lines.
//
//   bench_start_page [RUNS [ADDRESS]]   (inside tests/headless/run.sh)
//
// ADDRESS replaces the plain page, e.g. a file:// copy of the start page to tell the scheme's
// cost from the page's.

#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtkmm/main.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "core/webview/own_pages.hpp"
#include "main_window/form1.hpp"
#include "support/core/main_loop.hpp"
#include "support/core/temp_dir.hpp"
#include "support/program_access.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// About as much text as the start page, without pictures or a style sheet.
std::string PlainPage() {
  std::string page =
      "<!doctype html><html lang=cs><meta charset=utf-8><title>Plain</title><h1>Plain</h1>";
  for (int i = 0; i < 20; ++i) {
    page += "<p>Příliš žluťoučký kůň úpěl ďábelské ódy, Ctrl+L, Alt+Home.</p>";
  }
  return page;
}

// Runs the program's main loop, blocking until there is work as the toolkit's does, until the
// window's load has ended; the time it ended, or nothing.
std::optional<Clock::time_point> LoadEnd(zvr::Form1& window) {
  const auto loop = Glib::MainLoop::create();
  std::optional<Clock::time_point> finished;
  const zvr::ScopedConnection on_load =
      sigc::connection(zvr::test::Inside(window).WebBrowser.DownloadComplete().connect([&] {
        if (!finished && !zvr::test::Inside(window).WebBrowser.Busy()) {
          finished = Clock::now();
          loop->quit();
        }
      }));
  const zvr::ScopedConnection give_up = Glib::signal_timeout().connect_seconds(
      [&] {
        loop->quit();
        return false;
      },
      20);
  loop->run();
  return finished;
}

struct Times {
  double launch = -1;
  double again = -1;
};

Times Measure(const zvr::test::TempDir& temp, const std::string& address) {
  zvr::AppConfig config;
  config.start_address = address;
  config.link1_address = "www.zelvaron.example";
  config.link2_address = "tv.example/zelvaron";
  config.settings_path = temp.Path("settings.ini");
  config.engine.data_dir = temp.Path("data");
  config.engine.cache_dir = temp.Path("cache");

  Times times;
  const auto start = Clock::now();
  auto app = std::make_unique<zvr::App>(config);
  zvr::Form1& window = app->Start();
  if (auto end = LoadEnd(window)) {
    times.launch = std::chrono::duration<double, std::milli>(*end - start).count();
    zvr::test::RunFor(std::chrono::milliseconds(300));
    const auto again = Clock::now();
    zvr::test::Inside(window).WebBrowser.Navigate(address + "?again");
    if (auto end_again = LoadEnd(window)) {
      times.again = std::chrono::duration<double, std::milli>(*end_again - again).count();
    }
  }
  app.reset();
  zvr::test::RunFor(std::chrono::milliseconds(200));
  return times;
}

void Print(const char* name, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%s_ms %.1f %.1f %.1f\n", name, times[times.size() / 2], times.front(), times.back());
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  Gtk::Main gtk(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

  const zvr::test::TempDir temp;
  zvr::test::WriteFile(temp.Path("plain.html"), PlainPage());
  const std::string plain = argc > 2 ? argv[2] : "file://" + temp.Path("plain.html");

  std::vector<double> start_launch, start_again, plain_launch, plain_again;
  for (int run = -1; run < runs; ++run) {
    const bool start_first = run % 2 == 0;
    const Times a = Measure(temp, start_first ? zvr::kStartPageAddress : plain);
    const Times b = Measure(temp, start_first ? plain : zvr::kStartPageAddress);
    const Times& start = start_first ? a : b;
    const Times& other = start_first ? b : a;
    if (std::min({a.launch, a.again, b.launch, b.again}) < 0) {
      std::fprintf(stderr, "bench_start_page: a page did not load\n");
      return 1;
    }
    if (run < 0) continue;  // warm-up
    start_launch.push_back(start.launch);
    start_again.push_back(start.again);
    plain_launch.push_back(other.launch);
    plain_again.push_back(other.again);
  }
  Print("start_page_launch", start_launch);
  Print("plain_page_launch", plain_launch);
  Print("start_page_again", start_again);
  Print("plain_page_again", plain_again);
  return 0;
}
