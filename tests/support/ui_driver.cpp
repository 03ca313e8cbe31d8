#include "support/ui_driver.hpp"

#include <gdkmm/display.h>
#include <gdkmm/screen.h>
#include <glib/gstdio.h>

#include <filesystem>
#include <vector>

#include "main_window/form1.hpp"

namespace zvr::test {
namespace {

void Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gint status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                    nullptr, &status, &error)) {
    ADD_FAILURE() << "xdotool: " << error->message;
    g_error_free(error);
  }
  // Let the X server's events reach us.
  Gdk::Display::get_default()->sync();
  RunFor(std::chrono::milliseconds(30));
}

}  // namespace

bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(500);
  }
  return true;
}

void RunFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < deadline) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(500);
  }
}

void MovePointer(int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }
void Click() { Xdotool({"click", "1"}); }
void TypeText(const std::string& text) { Xdotool({"type", "--delay", "5", text}); }
void PressKey(const std::string& key) { Xdotool({"key", key}); }

Glib::RefPtr<Gdk::Pixbuf> Screenshot(int x, int y, int width, int height) {
  auto root = Gdk::Screen::get_default()->get_root_window();
  return Gdk::Pixbuf::create(root, x, y, width, height);
}

Rgb PixelAt(const Glib::RefPtr<Gdk::Pixbuf>& picture, int x, int y) {
  const guint8* p =
      picture->get_pixels() + y * picture->get_rowstride() + x * picture->get_n_channels();
  return {p[0], p[1], p[2]};
}

void BrowserTest::SetUp() {
  // Park the pointer below the window, where it touches nothing.
  MovePointer(1000, 760);
  server.AddHtml("/start", "Start", "<h1>Start</h1>");
}

void BrowserTest::TearDown() {
  app.reset();
  RunFor(std::chrono::milliseconds(50));
}

AppConfig BrowserTest::Config(const std::string& start_path) {
  AppConfig config;
  config.start_address = start_path.empty() ? "" : server.Url(start_path);
  config.link1_address = server.HostAndPath("/link1");
  config.link2_address = server.HostAndPath("/link2");
  config.sound_folder = ZVR_TEST_SOUND_DIR;
  config.settings_path = temp.Path() + "/config/ZVR Browser/settings.ini";
  config.engine.data_dir = temp.Path() + "/data";
  config.engine.cache_dir = temp.Path() + "/cache";
  return config;
}

Form1& BrowserTest::Start(const std::string& start_path) {
  app = std::make_unique<App>(Config(start_path));
  app->LastWindowClosed.connect([this] { last_window_closed = true; });
  Form1& window = app->Start();
  EXPECT_TRUE(RunUntil([&] { return window.get_mapped(); }));
  if (!start_path.empty()) {
    EXPECT_TRUE(RunUntil([&] { return window.get_title() == "Start - Zelvaron Browser"; }))
        << "caption: " << window.get_title();
  }
  return window;
}

Form1& BrowserTest::Window(size_t index) { return *app->Windows().at(index); }

}  // namespace zvr::test
