/*
 * Lays out a page alone across the monitor and back again. Change resizes the view and the layout
 * and toggles the chrome through the callback. Leave tells the engine first, then restores the
 * window.
 */
#include "main_window/full_screen.hpp"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>

#include "core/main_window/form1_layout.hpp"

namespace zvr {

FullScreenState::FullScreenState(Gtk::Window& window, Gtk::Layout& client, WebBrowser& browser,
                                 FullScreenHint& hint, std::function<void(bool)> hide_chrome)
    : window_(window),
      client_(client),
      browser_(browser),
      hint_(hint),
      hide_chrome_(std::move(hide_chrome)) {}

// The window lays out the page alone over the whole screen, or itself again, and the engine
// goes on.
void FullScreenState::Change(bool full_screen) {
  // A repeated state returns at once, so a second Change(false) after Leave does nothing.
  if (full_screen == on_) return;
  on_ = full_screen;
  Gtk::Widget& view = browser_.Widget();
  if (full_screen) {
    // The designed client size is used when no monitor is found. With a 1920 by 1080 monitor at x
    // 1920, the view becomes 1920 by 1080 and the window moves to (1920, 0).
    Gdk::Rectangle screen(0, 0, layout::kClientWidth, layout::kClientHeight);
    if (auto monitor = window_.get_display()->get_monitor_at_window(window_.get_window())) {
      monitor->get_geometry(screen);
    }
    hide_chrome_(true);
    client_.move(view, 0, 0);
    view.set_size_request(screen.get_width(), screen.get_height());
    client_.set_size(screen.get_width(), screen.get_height());
    client_.set_size_request(screen.get_width(), screen.get_height());
    // Also without a window manager to do it.
    window_.move(screen.get_x(), screen.get_y());
    browser_.SetFocus();
    hint_.Show(screen.get_width());
    return;
  }
  hint_.Hide();
  window_.unfullscreen();
  view.set_size_request(layout::kWebView.width, layout::kWebView.height);
  client_.move(view, layout::kWebView.left, layout::kWebView.top);
  client_.set_size(layout::kClientWidth, layout::kClientHeight);
  client_.set_size_request(layout::kClientWidth, layout::kClientHeight);
  hide_chrome_(false);
  window_.move(0, 0);
}

void FullScreenState::Leave() {
  browser_.ExitFullScreen();
  Change(false);
}

}  // namespace zvr
