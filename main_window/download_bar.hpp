#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/layout.h>
#include <gtkmm/progressbar.h>

#include <memory>
#include <vector>

#include "core/webview/download_plan.hpp"
#include "webview/downloads.hpp"

namespace zvr {

// The window's downloads, one line each along the bottom of the page, in the banner's colours:
// name and progress, then how it ended. A running download can be cancelled, a finished one's
// folder opened, and an ended line closed. It has a window of its own, so that it shows above
// the web view's; the banner stays uncovered.
class DownloadBar {
 public:
  struct Row {
    DownloadState state;
    Gtk::Box line{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Label text;
    Gtk::ProgressBar progress;
    Gtk::Button action;  // "Zrušit" while it runs, "Otevřít složku" when done
    Gtk::Button close;   // "Zavřít" once it has ended
  };

  explicit DownloadBar(WebDownloads& downloads);
  // Puts the bar into the window, hidden.
  void Place(Gtk::Layout& client);

  // A full-screen page is left uncovered; the downloads show again when the window is back.
  void SetPageFullScreen(bool full_screen);

  bool Shown() const { return frame_.get_visible(); }
  const std::vector<std::unique_ptr<Row>>& Rows() const { return rows_; }
  const Gtk::Widget& Widget() const { return frame_; }

 private:
  void Show(const DownloadState& state);
  Row& RowFor(const DownloadState& state);
  void Fill(Row& row);
  void OnAction(unsigned id);
  void Close(unsigned id);
  void Relayout();

  WebDownloads& downloads_;
  Gtk::EventBox frame_;
  Gtk::Box column_{Gtk::ORIENTATION_VERTICAL, 0};
  std::vector<std::unique_ptr<Row>> rows_;
  Gtk::Layout* client_ = nullptr;
  bool page_full_screen_ = false;
};

}  // namespace zvr
