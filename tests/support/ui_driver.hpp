#pragma once

#include <gdkmm/pixbuf.h>
#include <gtest/gtest.h>
#include <gtkmm/widget.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "app/app.hpp"
#include "core/forms/geometry.hpp"
#include "support/core/main_loop.hpp"
#include "support/core/temp_dir.hpp"
#include "support/test_server.hpp"

namespace zvr::test {

// Real input through the X server (XTest), as a user's hand would give it.
void MovePointer(int x, int y);
// A press and release of a pointer button: 1 the left one, 8 and 9 the side buttons.
void ClickButton(int button);
void Click();
void ClickAt(int x, int y);
// Enters the control as a hand does (an entry, then a move inside), without clicking.
void PointAt(forms::Rect control);
void ClickAt(forms::Rect control);
void ClickAt(forms::Point point);
// A click in the middle of a widget as it shows on the screen.
void ClickWidget(Gtk::Widget& widget);
// Below the window, where the pointer touches nothing.
void ParkPointer();
void TypeText(const std::string& text);
void PressKey(const std::string& key);
// Real keys into the address box: a click into it, everything selected, the text, Enter.
void TypeAddress(const std::string& text);
// Moves about inside the Back hotspot for a while, as a hand resting on it does.
void WanderOverBack();

// The screen as the X server shows it.
Glib::RefPtr<Gdk::Pixbuf> Screenshot(int x, int y, int width, int height);
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb PixelAt(const Glib::RefPtr<Gdk::Pixbuf>& picture, int x, int y);
Rgb ScreenPixel(int x, int y);
// The screen shows `picture` over `region` (screen pixels), the picture's left edge at screen
// x `picture_left` and its top at the screen's.
bool ScreenShows(const Glib::RefPtr<Gdk::Pixbuf>& picture, forms::Rect region,
                 int picture_left = 0);

// What the window's caption and status label say for a page's title.
std::string Caption(const std::string& title);
// Waits until the window's caption says Caption(title). A page may take long on a loaded machine.
bool ShowsTitle(Form1& window, const std::string& title,
                std::chrono::milliseconds limit = std::chrono::seconds(30));

// What a script run in the window's page gives, as text; "error: ..." when it fails.
std::string Evaluate(Form1& window, const std::string& script);
// The middle of an element of the window's page, on the screen.
forms::Point ScreenPointOf(Form1& window, const std::string& selector);

// A page script that stops answering for good once the page has loaded: the page's request for
// /looping, once the server has it, says that the loop begins. (What the page itself says, a
// title say, may wait for the end of the loop, and probing it with a script makes the engine
// take it for a page that has stopped answering.)
constexpr const char* kEndlessLoopAfterLoad =
    "<script>onload = () => fetch('/looping').then(() => { for (;;) {} });</script>";

// Has the widget draw itself again and waits until it has, so that the screen shows it as it is.
void WaitUntilDrawn(Gtk::Widget& widget);

// No page is loading in the window and its busy poll has stopped.
bool Idle(Form1& window);

// The engine believes it runs inside Flatpak when /.flatpak-info exists, and then prints through
// the desktop portal, which no one answers here: no print dialog ever shows.
constexpr const char* kFlatpakMarker = "/.flatpak-info";

// The program with its start page on a local server, its own settings file and web data. The
// pointer is parked before and after every test, so that no test starts on a hovered control.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  AppConfig Config(const std::string& start_path = "/start");
  // Starts the program and waits until the first window shows its start page.
  Form1& Start(const std::string& start_path = "/start");
  // Starts the program and goes on to a second page, so that there is a page to go back to.
  Form1& StartOnSecondPage();
  Form1& Window(size_t index);
  // Ends the program as its main() does; true once none of `web_processes` runs any more.
  bool EndProgram(const std::set<int>& web_processes);

  std::string SettingsPath() const;
  // Leaves a settings file for the program to read, as a user or an earlier run would.
  void WriteSettings(const std::string& contents) const;

  TestServer server;
  TempDir temp;
  std::unique_ptr<App> app;
  bool last_window_closed = false;
};

}  // namespace zvr::test
