/*
 * Ties the browser's unresponsive and responsive signals to raising and dropping the stuck-page
 * question; ending the page is left to the browser.
 */
#include "main_window/stuck_page_handler.hpp"

#include <glibmm/main.h>

namespace zvr {

StuckPageHandler::StuckPageHandler(Gtk::Window& window, WebBrowser& browser)
    : window_(window),
      browser_(browser),
      on_unresponsive_(browser.Unresponsive().connect([this] { Ask(); })),
      on_responsive_(browser.Responsive().connect([this] { Drop(); })) {}

void StuckPageHandler::Ask() {
  // A repeated unresponsive signal assigns a new question, which destroys any earlier one.
  question_ = std::make_unique<StuckPageQuestion>(window_, [this](bool end) {
    if (end) browser_.EndStuckPage();
  });
  question_->Show();
}

void StuckPageHandler::Drop() {
  if (!question_) return;
  question_->Unload();
  // It may be answering right now: it goes once that is over.
  drop_ = Glib::signal_idle().connect([this] {
    question_.reset();
    return false;
  });
}

}  // namespace zvr
