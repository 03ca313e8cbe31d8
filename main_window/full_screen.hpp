#pragma once

#include <gtkmm/layout.h>
#include <gtkmm/window.h>

#include <functional>

#include "main_window/fullscreen_hint.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

// A page that has the whole screen: the window covers the screen with the page alone, and says
// how to leave; Escape always brings it back, even when the page does not answer.
class FullScreenState {
 public:
  // `hide_chrome(true)` hides everything of the window but the page; false brings it back.
  FullScreenState(Gtk::Window& window, Gtk::Layout& client, WebBrowser& browser,
                  FullScreenHint& hint, std::function<void(bool)> hide_chrome);
  FullScreenState(const FullScreenState&) = delete;
  FullScreenState& operator=(const FullScreenState&) = delete;

  bool IsOn() const { return on_; }
  // The engine tells the window before it makes it full screen or back.
  void Change(bool full_screen);
  // Escape's way out: the window comes back at once, and the page is told.
  void Leave();

 private:
  Gtk::Window& window_;
  Gtk::Layout& client_;
  WebBrowser& browser_;
  FullScreenHint& hint_;
  std::function<void(bool)> hide_chrome_;
  bool on_ = false;
};

}  // namespace zvr
