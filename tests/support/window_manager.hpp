#pragma once

#include <gtkmm/window.h>

namespace zvr::test {

// What a window manager sends when the user closes a window from its frame, the taskbar or
// Alt+F4: a WM_DELETE_WINDOW client message. Without a window manager, the test sends it.
void SendDeleteWindow(Gtk::Window& window);

}  // namespace zvr::test
