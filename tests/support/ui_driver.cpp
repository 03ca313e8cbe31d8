/*
 * Drives the browser under test as a person would. Pointer moves, clicks and keys go through the
 * xdotool program, and each call waits until the X server has handled what it caused, then lets
 * the main loop run 30 ms before returning. Screen checks read pixels from the root window into
 * pixbufs. BrowserTest builds the program's configuration from the test's local server and
 * temporary folder, starts it, and waits for its start page. On teardown it parks the pointer,
 * destroys the App and drains the main loop. Evaluate runs a script in the page and waits for its
 * asynchronous answer, and ScreenPointOf uses it to find an element on the screen.
 */
#include "support/ui_driver.hpp"
#include "support/program_access.hpp"

#include <gdkmm/display.h>
#include <gdkmm/screen.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "core/glib/owned.hpp"
#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "support/core/web_processes.hpp"
#include "support/test_paths.hpp"
#include "webview/web_engine.hpp"
#include "webview/web_processes.hpp"

namespace zvr::test {
namespace {

// The arguments are taken by value so that data() gives the writable char pointers that
// g_spawn_sync's argv needs; the list ends with nullptr, as argv must. G_SPAWN_SEARCH_PATH finds
// xdotool on PATH. A spawn that fails is recorded as a test failure but does not end the test, and
// xdotool's exit status is not checked.
void Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gint status = 0;
  ErrorSlot error;
  if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                    nullptr, &status, error.Out())) {
    ADD_FAILURE() << "xdotool: " << error.Message();
  }
  // The events it caused reach us; then the loop runs for a while, as it would before a hand's
  // next move. (Thirty moves at once, with a page stuck in a loop, can leave Back unlit under
  // the pointer.)
  Gdk::Display::get_default()->sync();
  RunFor(std::chrono::milliseconds(30));
}

}  // namespace

void MovePointer(int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }
void ClickButton(int button) { Xdotool({"click", std::to_string(button)}); }
void Click() { ClickButton(1); }

void ClickAt(int x, int y) {
  MovePointer(x, y);
  Click();
}

// The first move enters the control at its middle and the second gives it a motion inside it. For
// example, a Rect with left 10, top 20, width 30 and height 10 gives moves to (25, 25) and then
// (26, 26).
void PointAt(forms::Rect control) {
  const int x = control.left + control.width / 2, y = control.top + control.height / 2;
  MovePointer(x, y);
  MovePointer(x + 1, y + 1);
}

void ClickAt(forms::Rect control) {
  PointAt(control);
  Click();
}

void ClickAt(forms::Point point) { ClickAt(point.x, point.y); }

// get_origin gives the toplevel's position on the screen, and translate_coordinates maps the
// widget's centre into the toplevel's coordinates; their sum is the point on the screen. If the
// wait fails, the failure is recorded and the click still happens.
void ClickWidget(Gtk::Widget& widget) {
  // A widget just shown is placed in the next frame (until then it is 1 x 1 at -1, -1).
  EXPECT_TRUE(RunUntil([&] { return widget.get_mapped() && widget.get_allocated_width() > 1; }))
      << "not on the screen";
  Gtk::Widget& top = *widget.get_toplevel();
  int origin_x = 0, origin_y = 0, x = 0, y = 0;
  top.get_window()->get_origin(origin_x, origin_y);
  widget.translate_coordinates(top, widget.get_allocated_width() / 2,
                               widget.get_allocated_height() / 2, x, y);
  ClickAt(origin_x + x, origin_y + y);
}

void ParkPointer() { MovePointer(1000, 760); }

void TypeText(const std::string& text) { Xdotool({"type", "--delay", "5", text}); }
void PressKey(const std::string& key) { Xdotool({"key", key}); }

// ctrl+a selects the box's old text so that the typed text replaces it instead of joining it.
void TypeAddress(const std::string& text) {
  ClickAt(100, 87);
  PressKey("ctrl+a");
  TypeText(text);
  PressKey("Return");
}

// x cycles from 798 to 812 and y from 20 to 24; i = 16 gives (799, 21). Each move waits at least
// the 30 ms in Xdotool, so the whole walk takes 0.9 s or more.
void WanderOverBack() {
  for (int i = 0; i < 30; ++i) MovePointer(798 + i % 15, 20 + i % 5);
}

Glib::RefPtr<Gdk::Pixbuf> Screenshot(int x, int y, int width, int height) {
  auto root = Gdk::Screen::get_default()->get_root_window();
  return Gdk::Pixbuf::create(root, x, y, width, height);
}

// The byte offset is y * rowstride + x * channels, and the first three bytes are read as red,
// green and blue; a fourth alpha byte is ignored. With a rowstride of 12 and 4 channels, (2, 1)
// reads from byte 20.
Rgb PixelAt(const Glib::RefPtr<Gdk::Pixbuf>& picture, int x, int y) {
  const guint8* p =
      picture->get_pixels() + y * picture->get_rowstride() + x * picture->get_n_channels();
  return {p[0], p[1], p[2]};
}

Rgb ScreenPixel(int x, int y) { return PixelAt(Screenshot(x, y, 1, 1), 0, 0); }

// Each screen pixel is compared with the picture pixel at screen x minus picture_left and the same
// y. With region.left 100 and picture_left 40, the region's first column is compared with picture
// column 60. Returns false at the first difference; an empty region returns true.
bool ScreenShows(const Glib::RefPtr<Gdk::Pixbuf>& picture, forms::Rect region, int picture_left) {
  const auto shot = Screenshot(region.left, region.top, region.width, region.height);
  for (int y = 0; y < region.height; ++y) {
    for (int x = 0; x < region.width; ++x) {
      if (PixelAt(shot, x, y) != PixelAt(picture, region.left + x - picture_left, region.top + y)) {
        return false;
      }
    }
  }
  return true;
}

// The handler is connected with after = true, so it runs after the widget's own drawing, and it
// returns false so that drawing continues as usual. The final sync waits until the X server has
// handled the drawing, so a screenshot taken next shows it.
void WaitUntilDrawn(Gtk::Widget& widget) {
  bool drawn = false;
  const ScopedConnection watch(widget.signal_draw().connect(
      [&](const Cairo::RefPtr<Cairo::Context>&) {
        drawn = true;
        return false;
      },
      true));
  widget.queue_draw();
  EXPECT_TRUE(RunUntil([&] { return drawn; })) << "never drawn";
  Gdk::Display::get_default()->sync();
}

std::string Caption(const std::string& title) { return title + " - Zelvaron Browser"; }

bool ShowsTitle(Form1& window, const std::string& title, std::chrono::milliseconds limit) {
  return RunUntil([&] { return window.get_title() == Caption(title); }, limit);
}

bool Idle(Form1& window) {
  return !Inside(window).WebBrowser.Busy() && !Inside(window).timTimer.Enabled();
}

// Registers /start, the page that Start loads by default.
void BrowserTest::SetUp() {
  ParkPointer();
  server.AddHtml("/start", "Start", "<h1>Start</h1>");
}

// Destroying the App closes its windows. The loop then runs without blocking while anything is
// pending, with a cap of 1000 iterations so that a source that keeps firing cannot hold up the
// teardown.
void BrowserTest::TearDown() {
  ParkPointer();
  app.reset();
  // What the closing windows left for the loop.
  for (int i = 0; i < 1000 && g_main_context_pending(nullptr); ++i) {
    g_main_context_iteration(nullptr, FALSE);
  }
}

// An empty start_path gives an empty start address. The start address is a full Url, while the
// quick links use HostAndPath, which has no scheme. Web data and cache live under the test's
// temporary folder.
AppConfig BrowserTest::Config(const std::string& start_path) {
  AppConfig config;
  config.start_address = start_path.empty() ? "" : server.Url(start_path);
  config.link1_address = server.HostAndPath("/link1");
  config.link2_address = server.HostAndPath("/link2");
  config.sound_folder = ZVR_TEST_SOUND_DIR;
  config.settings_path = SettingsPath();
  config.engine.data_dir = temp.Path("data");
  config.engine.cache_dir = temp.Path("cache");
  return config;
}

// The start page's title is checked only when a start page was asked for.
Form1& BrowserTest::Start(const std::string& start_path) {
  app = std::make_unique<App>(Config(start_path));
  app->LastWindowClosed.connect([this] { last_window_closed = true; });
  Form1& window = app->Start();
  EXPECT_TRUE(RunUntil([&] { return window.get_mapped(); }));
  if (!start_path.empty()) {
    EXPECT_TRUE(ShowsTitle(window, "Start")) << window.get_title();
  }
  return window;
}

// Navigates by a direct call rather than by typing, then waits for the busy poll to stop so that
// the test begins on an idle window.
Form1& BrowserTest::StartOnSecondPage() {
  server.AddHtml("/second", "Second", "<p>second</p>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/second"));
  EXPECT_TRUE(ShowsTitle(window, "Second")) << window.get_title();
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).timTimer.Enabled(); }));
  return window;
}

// at() throws std::out_of_range when there is no window at `index`.
Form1& BrowserTest::Window(size_t index) { return *AppAccess::Windows(*app).at(index); }

// Gives the listed web processes up to ten seconds to exit after the program and any remaining web
// processes are ended.
bool BrowserTest::EndProgram(const std::set<int>& web_processes) {
  app.reset();
  EndRemainingWebProcesses();
  return RunUntil([&] { return !AnyRunning(web_processes); }, std::chrono::seconds(10));
}

std::string BrowserTest::SettingsPath() const {
  return temp.Path("config/ZVR Browser/settings.ini");
}

void BrowserTest::WriteSettings(const std::string& contents) const {
  WriteFile(SettingsPath(), contents);
}

// What a script run in the page gives, as text; "error: ..." when it fails.
std::string Evaluate(Form1& window, const std::string& script) {
  struct Result {
    bool done = false;
    std::string text;
  };
  // The answer may come after a failed wait: it then lands in a result nobody reads.
  auto result = std::make_shared<Result>();
  // A heap copy of the shared_ptr is passed as user data. The callback adopts it into a
  // unique_ptr, so the copy is freed when the callback runs, and the shared ownership keeps Result
  // alive even if Evaluate has already returned.
  webkit_web_view_evaluate_javascript(
      Inside(window).WebBrowser.Object(), script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* view, GAsyncResult* async, gpointer data) {
        const std::unique_ptr<std::shared_ptr<Result>> result(
            static_cast<std::shared_ptr<Result>*>(data));
        ErrorSlot error;
        const auto value = Adopt(
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), async, error.Out()));
        (*result)->text =
            value ? TakeString(jsc_value_to_string(value.get())) : "error: " + error.Message();
        (*result)->done = true;
      },
      new std::shared_ptr<Result>(result));
  // If the wait times out, done stays false and an empty text is returned.
  EXPECT_TRUE(RunUntil([&] { return result->done; })) << script;
  return result->text;
}

// The middle of an element of the page, on the screen.
forms::Point ScreenPointOf(Form1& window, const std::string& selector) {
  // The script returns the element's rounded centre in page pixels as "x y", and the web view's
  // offset from layout::kWebView is added to it. If the script fails, sscanf reads none of the
  // "error: ..." text, the expectation fails, and the point is that offset moved by (-1, -1).
  const std::string at = Evaluate(window, "(() => { const r = document.querySelector('" + selector +
                                              "').getBoundingClientRect();"
                                              " return Math.round(r.left + r.width / 2) + ' ' +"
                                              " Math.round(r.top + r.height / 2); })()");
  int x = -1, y = -1;
  EXPECT_EQ(std::sscanf(at.c_str(), "%d %d", &x, &y), 2) << at;
  return {layout::kWebView.left + x, layout::kWebView.top + y};
}

}  // namespace zvr::test
