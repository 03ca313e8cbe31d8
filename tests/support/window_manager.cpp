/*
 * Reaches the X server directly through Xlib for checks and events that GTK does not provide.
 * SendDeleteWindow posts the WM_PROTOCOLS / WM_DELETE_WINDOW client message that a window manager
 * sends when a window is closed. IsOnTop walks the root window's children in stacking order.
 * ForeignWindow opens a display connection of its own and creates and maps an override-redirect
 * window on it. Its destructor body destroys the window, and the unique_ptr deleter then closes
 * the connection.
 */
#include "support/window_manager.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace zvr::test {

// Format 32 makes data.l hold longs: the protocol atom first, then the timestamp. XFlush sends the
// message at once without waiting for it to be handled.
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

// Returns false before the window has a GdkWindow. XQueryTree lists the root's children from
// bottom to top, so the last viewable one is the top one.
bool IsOnTop(Gtk::Window& window) {
  if (!window.get_window()) return false;
  GdkWindow* gdk_window = window.get_window()->gobj();
  Display* display = GDK_WINDOW_XDISPLAY(gdk_window);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return false;
  }
  // Bottom to top; windows that are not shown do not count.
  Window top = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable) {
      top = children[i];
    }
  }
  if (children) XFree(children);
  return top == GDK_WINDOW_XID(gdk_window);
}

void ForeignWindow::CloseDisplay::operator()(Display* display) const { XCloseDisplay(display); }

// XOpenDisplay(nullptr) connects to the display named by DISPLAY. If that fails, display_ stays
// null, the destructor does nothing and Shown returns false. XSync waits until the window has been
// mapped.
ForeignWindow::ForeignWindow(forms::Rect area) : display_(XOpenDisplay(nullptr)) {
  Display* display = display_.get();
  if (!display) return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // placed where asked, mapped at once, on top
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  window_ =
      XCreateWindow(display, DefaultRootWindow(display), area.left, area.top, unsigned(area.width),
                    unsigned(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, window_);
  XSync(display, False);
}

ForeignWindow::~ForeignWindow() {
  if (!display_) return;
  XDestroyWindow(display_.get(), window_);
  XSync(display_.get(), False);
}

bool ForeignWindow::Shown() const {
  XWindowAttributes attributes{};
  return display_ && XGetWindowAttributes(display_.get(), window_, &attributes) &&
         attributes.map_state == IsViewable;
}

}  // namespace zvr::test
