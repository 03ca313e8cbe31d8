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
//
//   bench_sound_latency --first-gate SOUND_FOLDER [WAIT_MS]
// The first sound of a fresh program: the program starts as it does for a user (its window on a
// start page from a local server, both sounds on), and once the page's title shows (WAIT_MS
// later, if given) an address is submitted in the address box, as the gate sound's tests do.
// Prints "first_gate_ms <ms> title_ms <ms> loaded_ms <ms>" (the last two since the start;
// loaded_ms the page's load event, after which the program makes its player), then
// "warm_gate_ms <ms>" for three more submissions in the same program.

#include <glib.h>
#include <gtk/gtk.h>
#include <gtkmm/main.h>
#include <libsoup/soup.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app.hpp"
#include "core/glib/owned.hpp"
#include "core/program/module1.hpp"
#include "main_window/form1.hpp"
#include "sounds/sound_effects.hpp"
#include "sounds/sound_player.hpp"
#include "support/core/main_loop.hpp"
#include "support/core/temp_dir.hpp"
#include "support/program_access.hpp"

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

// Pages titled after their path ("/gate" is "gate"), from the main loop, as the tests' server.
class PageServer {
 public:
  PageServer() : server_(zvr::Adopt(soup_server_new(nullptr, nullptr))) {
    soup_server_add_handler(server_.get(), nullptr, &PageServer::Handle, nullptr, nullptr);
    zvr::ErrorSlot error;
    if (!soup_server_listen_local(server_.get(), 0, SOUP_SERVER_LISTEN_IPV4_ONLY, error.Out())) {
      std::fprintf(stderr, "bench_sound_latency: page server: %s\n", error.Message().c_str());
      return;
    }
    GSList* uris = soup_server_get_uris(server_.get());
    port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  static void Handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                     gpointer) {
    const std::string page = "<!DOCTYPE html><html><head><title>" + std::string(path + 1) +
                             "</title></head><body><h1>" + (path + 1) + "</h1></body></html>";
    soup_server_message_set_status(message, 200, nullptr);
    soup_server_message_set_response(message, "text/html", SOUP_MEMORY_COPY, page.data(),
                                     page.size());
  }
  zvr::GObjectPtr<SoupServer> server_;
  int port_ = 0;
};

// parec on the null sink's monitor, read by a thread of its own; stopped with the bench.
class Recorder {
 public:
  Recorder() {
    const char* parec[] = {"parec",
                           "-d",
                           "testsink.monitor",
                           "--latency-msec=5",
                           "--raw",
                           "--format=s16le",
                           "--rate=44100",
                           "--channels=1",
                           nullptr};
    zvr::ErrorSlot error;
    if (!g_spawn_async_with_pipes(nullptr, const_cast<gchar**>(parec), nullptr, G_SPAWN_SEARCH_PATH,
                                  nullptr, nullptr, &pid_, nullptr, &out_, nullptr, error.Out())) {
      std::fprintf(stderr, "bench_sound_latency: parec: %s\n", error.Message().c_str());
      return;
    }
    reader_ = std::thread([this] { monitor.Read(out_); });
  }
  ~Recorder() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    reader_.join();
    close(out_);
    g_spawn_close_pid(pid_);
  }
  bool Started() const { return pid_ != 0; }

  // Stamps the call, makes it, and waits for its first loud sample: milliseconds, or -1.
  double LatencyOf(const std::function<void()>& call) {
    monitor.Arm();
    const std::int64_t called = NowNs();
    call();
    const auto give_up = Clock::now() + std::chrono::seconds(30);
    while (monitor.first_loud_ns == 0 && Clock::now() < give_up) {
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    last_read_ms = double(monitor.first_read_ns - called) / 1e6;
    return monitor.first_loud_ns == 0 ? -1 : double(monitor.first_loud_ns - called) / 1e6;
  }

  Monitor monitor;
  double last_read_ms = 0;

 private:
  GPid pid_ = 0;
  int out_ = -1;
  std::thread reader_;
};

void PrintLatency(const char* key, double ms, double read_ms) {
  if (ms < 0) {
    std::printf("%s none\n", key);
  } else {
    std::printf("%s %.2f read_ms %.2f\n", key, ms, read_ms);
  }
  std::fflush(stdout);
}

int PanelRuns(const std::string& folder, int runs) {
  Recorder recorder;
  if (!recorder.Started()) return 1;
  Monitor& monitor = recorder.monitor;
  zvr::SoundPlayer player;
  zvr::Module1 flags;
  flags.PanelSoundOn = true;
  // The player connects to the sound server in the background; the recorder needs its first
  // fragments (an idle null sink may take a while to wake).
  RunUntil([&] { return monitor.frames >= kRate / 2 || monitor.done; }, std::chrono::seconds(10));
  RunFor(std::chrono::milliseconds(500));

  int status = 0;
  for (int run = 0; run < runs && monitor.frames > 0; ++run) {
    const double ms = recorder.LatencyOf([&] { zvr::PlayPanelSound(flags, player, folder); });
    PrintLatency("latency_ms", ms, recorder.last_read_ms);
    if (ms < 0) status = 1;
    // The sound ends and the sink is quiet again before the next one.
    RunUntil([&] { return !player.IsPlaying() && monitor.QuietFrames() >= kRate / 5; },
             std::chrono::seconds(5));
    RunFor(std::chrono::milliseconds(200));
  }
  if (monitor.frames == 0) {
    std::fprintf(stderr, "bench_sound_latency: nothing recorded from testsink.monitor\n");
    status = 1;
  }
  return status;
}

int FirstGate(const std::string& folder, int wait_ms) {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr,
                 "bench_sound_latency: no display (run it through tests/headless/run.sh)\n");
    return 1;
  }
  Gtk::Main::init_gtkmm_internals();
  Recorder recorder;
  if (!recorder.Started()) return 1;
  Monitor& monitor = recorder.monitor;
  RunUntil([&] { return monitor.frames >= kRate / 2 || monitor.done; }, std::chrono::seconds(10));
  if (monitor.frames == 0) {
    std::fprintf(stderr, "bench_sound_latency: nothing recorded from testsink.monitor\n");
    return 1;
  }
  PageServer pages;
  const zvr::test::TempDir temp;
  zvr::AppConfig config;
  config.start_address = pages.Url("/start");
  config.sound_folder = folder;
  config.settings_path = temp.Path("settings.ini");
  config.engine.data_dir = temp.Path("data");
  config.engine.cache_dir = temp.Path("cache");

  const auto started = Clock::now();
  auto app = std::make_unique<zvr::App>(config);
  zvr::Form1& window = app->Start();
  std::optional<Clock::time_point> loaded;
  const zvr::ScopedConnection on_load(
      zvr::test::Inside(window).WebBrowser.DownloadComplete().connect([&] {
        if (!loaded) loaded = Clock::now();
      }));
  const bool shown = RunUntil([&] { return window.get_title() == "start - Zelvaron Browser"; },
                              std::chrono::seconds(60));
  const auto title = Clock::now();
  if (!shown) {
    std::fprintf(stderr, "bench_sound_latency: the start page never showed\n");
    return 1;
  }
  RunFor(std::chrono::milliseconds(wait_ms));

  int status = 0;
  for (int run = 0; run < 4; ++run) {
    const std::string address = pages.Url("/gate" + std::to_string(run));
    const double ms = recorder.LatencyOf([&] {
      zvr::test::Inside(window).address_box.SetText(address);
      zvr::test::Inside(window).address_box.Submitted.emit();
    });
    if (ms < 0) status = 1;
    if (run == 0) {
      const double title_ms = std::chrono::duration<double, std::milli>(title - started).count();
      // Not loaded yet, the load counts from the start to the first sound's end.
      const double loaded_ms =
          std::chrono::duration<double, std::milli>(loaded.value_or(Clock::now()) - started)
              .count();
      if (ms < 0) {
        std::printf("first_gate_ms none\n");
      } else {
        std::printf("first_gate_ms %.2f title_ms %.2f loaded_ms %.2f\n", ms, title_ms, loaded_ms);
      }
      std::fflush(stdout);
    } else {
      PrintLatency("warm_gate_ms", ms, recorder.last_read_ms);
    }
    // The sound ends and the sink is quiet again before the next one.
    RunUntil(
        [&] {
          return !zvr::test::AppAccess::Sounds(*app).IsPlaying() &&
                 monitor.QuietFrames() >= kRate / 5;
        },
        std::chrono::seconds(10));
    RunFor(std::chrono::milliseconds(200));
  }
  app.reset();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const bool first_gate = argc > 1 && std::string(argv[1]) == "--first-gate";
  if (argc < 2 || (first_gate && argc < 3)) {
    std::fprintf(stderr,
                 "usage: %s SOUND_FOLDER [RUNS]\n       %s --first-gate SOUND_FOLDER [WAIT_MS]\n",
                 argv[0], argv[0]);
    return 2;
  }
  if (first_gate) return FirstGate(argv[2], argc > 3 ? std::atoi(argv[3]) : 0);
  return PanelRuns(argv[1], argc > 2 ? std::atoi(argv[2]) : 20);
}
