#pragma once

#include <gtkmm/window.h>

#include <memory>

#include "core/forms/geometry.hpp"

struct _XDisplay;

namespace zvr::test {

// What a window manager sends when the user closes a window from its frame, the taskbar or
// Alt+F4: a WM_DELETE_WINDOW client message. Without a window manager, the test sends it.
void SendDeleteWindow(Gtk::Window& window);

// The window is above every other window of the screen, as the X server stacks them.
bool IsOnTop(Gtk::Window& window);

// Another program's window on top of everything, as a menu or a notification of another
// program is: made on a connection of its own, so none of its events reach the browser's.
class ForeignWindow {
 public:
  // At `area` in screen pixels; shown once this returns.
  explicit ForeignWindow(forms::Rect area);
  ~ForeignWindow();
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  // Shown on the screen, above the windows that were there before it.
  bool Shown() const;

 private:
  struct CloseDisplay {
    void operator()(_XDisplay* display) const;
  };
  std::unique_ptr<_XDisplay, CloseDisplay> display_;
  unsigned long window_ = 0;
};

}  // namespace zvr::test
