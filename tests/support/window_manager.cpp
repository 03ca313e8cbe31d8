#include "support/window_manager.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace zvr::test {

void SendDeleteWindow(Gtk::Window& window) {
  GdkWindow* gdk_window = window.get_window()->gobj();
  Display* display = GDK_WINDOW_XDISPLAY(gdk_window);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = GDK_WINDOW_XID(gdk_window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XFlush(display);
}

}  // namespace zvr::test
