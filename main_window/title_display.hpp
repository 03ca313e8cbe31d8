#pragma once

#include <gtkmm/window.h>

#include <string>

#include "core/glib/owned.hpp"
#include "core/main_window/frame_pacer.hpp"
#include "forms/label.hpp"
#include "forms/timer.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

namespace test {
class Form1Access;
}

// The page's title and the load's progress, in the status label and the window's caption, with
// the busy poll that writes the title once the view is idle.
class TitleDisplay {
 public:
  TitleDisplay(Gtk::Window& window, forms::Label& status, WebBrowser& browser);
  TitleDisplay(const TitleDisplay&) = delete;
  TitleDisplay& operator=(const TitleDisplay&) = delete;

  // The title rule: the page title into the status label, then into the caption.
  void ApplyTitleRule();
  // The title rule for a title the page set: coalesced to one a frame, the newest title wins.
  void QueueTitleRule();
  // "N% Hotovo" while a load is under way; progress in 0..1000.
  void ShowProgress(int progress);
  // The busy poll runs from a navigation the program starts until the view is idle.
  void StartBusyPoll() { timTimer.SetEnabled(true); }
  void StopBusyPoll() { timTimer.SetEnabled(false); }

 private:
  friend class test::Form1Access;

  // The status label, then the caption.
  void Show(const std::string& text);
  void OnBusyPollTick();

  Gtk::Window& window_;
  forms::Label& status_;
  WebBrowser& browser_;
  FramePacer pacer_;
  forms::Timer timTimer;
  ScopedConnection flush_;
};

}  // namespace zvr
