#pragma once

#include <gdkmm/display.h>
#include <glibmm/main.h>
#include <gtkmm/dialog.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>

#include "core/glib/owned.hpp"
#include "forms/modal_window.hpp"

namespace zvr::test {

// Modal dialogs run their own main loop inside the click that opened them: these reach them
// from within that loop.

template <typename T>
T* ShownWindow() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (auto* found = dynamic_cast<T*>(window); found && found->get_mapped()) return found;
  }
  return nullptr;
}

inline void Close(forms::ModalWindow& dialog) { dialog.Unload(); }
inline void Close(Gtk::Dialog& dialog) { dialog.response(Gtk::RESPONSE_CANCEL); }

// Runs `body` on a T from inside its modal loop once it shows, then closes it if `body` left it
// open, so that a failed check cannot leave the test stuck in the dialog.
template <typename T>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(T&)> body) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    connection_ = Glib::signal_timeout().connect(
        [this, body, deadline] {
          T* window = ShownWindow<T>();
          if (!window) return std::chrono::steady_clock::now() < deadline;
          shown_ = true;
          Gdk::Display::get_default()->sync();
          body(*window);
          if (window->get_visible()) Close(*window);
          return false;
        },
        10);
  }
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;

  bool Shown() const { return shown_; }

 private:
  ScopedConnection connection_;
  bool shown_ = false;
};

}  // namespace zvr::test
