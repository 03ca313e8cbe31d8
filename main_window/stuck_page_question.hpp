#pragma once

#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <functional>

#include "forms/modal_window.hpp"

namespace zvr {

// Asks whether to end a page that has stopped answering, or to wait for it. Modal over its
// window, but it does not hold the caller: the answer comes through `answered` (true to end).
class StuckPageQuestion : public forms::ModalWindow {
 public:
  StuckPageQuestion(Gtk::Window& window, std::function<void(bool end)> answered);

  Gtk::Label lblQuestion;
  Gtk::Label lblExplanation;
  Gtk::Button cmdEnd;
  Gtk::Button cmdWait;

 private:
  void Answer(bool end);

  std::function<void(bool)> answered_;
};

}  // namespace zvr
