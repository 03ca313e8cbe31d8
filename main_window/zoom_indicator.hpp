#pragma once

#include <gtkmm/label.h>
#include <gtkmm/layout.h>

#include "forms/timer.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

// The page's zoom, kept while the window browses, and a short note of the level in the banner
// each time it changes.
class ZoomIndicator {
 public:
  explicit ZoomIndicator(WebBrowser& browser);
  ZoomIndicator(const ZoomIndicator&) = delete;
  ZoomIndicator& operator=(const ZoomIndicator&) = delete;

  void Place(Gtk::Layout& client);
  void ZoomIn();
  void ZoomOut();
  void Reset();
  void HideNote() { note_.hide(); }

 private:
  void ZoomTo(int percent);

  WebBrowser& browser_;
  Gtk::Label note_;
  forms::Timer note_timer_;
  int percent_;
};

}  // namespace zvr
