#pragma once

#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/layout.h>

#include "forms/timer.hpp"

namespace zvr {

// Tells the user, over the top of a page that has taken the whole screen, how to leave it: for
// a few seconds, in the banner's colours. It has a window of its own, so that it shows above the
// web view's, and lets every click through to the page.
class FullScreenHint {
 public:
  FullScreenHint();
  // Puts the hint into the window, hidden.
  void Place(Gtk::Layout& client);

  // Centred at the top of a screen `screen_width` pixels wide, for a few seconds.
  void Show(int screen_width);
  void Hide();

  bool Shown() const { return box_.get_visible(); }
  const Gtk::Label& Text() const { return label_; }
  const Gtk::Widget& Widget() const { return box_; }

 private:
  Gtk::EventBox box_;
  Gtk::Label label_;
  forms::Timer shown_timer_;
  Gtk::Layout* client_ = nullptr;
};

}  // namespace zvr
