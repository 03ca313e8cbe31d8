#pragma once

#include <gtkmm/window.h>

#include <memory>

#include "core/glib/owned.hpp"
#include "main_window/stuck_page_question.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

// A page whose web process stops answering: the window asks once whether to end it, and the
// question goes away by itself when the page answers again or has ended.
class StuckPageHandler {
 public:
  StuckPageHandler(Gtk::Window& window, WebBrowser& browser);
  StuckPageHandler(const StuckPageHandler&) = delete;
  StuckPageHandler& operator=(const StuckPageHandler&) = delete;

 private:
  void Ask();
  void Drop();

  Gtk::Window& window_;
  WebBrowser& browser_;
  std::unique_ptr<StuckPageQuestion> question_;
  ScopedConnection drop_;
  ScopedConnection on_unresponsive_;
  ScopedConnection on_responsive_;
};

}  // namespace zvr
