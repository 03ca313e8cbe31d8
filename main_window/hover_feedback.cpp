#include "main_window/hover_feedback.hpp"

#include "core/main_window/form1_layout.hpp"

namespace zvr {

HoverFeedback::HoverFeedback(Gtk::Window& window, Banner& banner, WebBrowser& browser,
                             Module1& flags, const forms::PointerWatch& pointer,
                             std::function<void()> play_panel_sound)
    : window_(window),
      banner_(banner),
      browser_(browser),
      pointer_(pointer),
      play_panel_sound_(std::move(play_panel_sound)),
      tracker_(flags, *this),
      Timer1(layout::kHoverTimerMs, [this] { tracker_.Tick(CursorPosition()); }) {
  banner_.ConnectHoverRows(tracker_);
}

std::optional<forms::Point> HoverFeedback::CursorPosition() {
  // Plain GDK calls: this runs at every 1 ms tick, and a wrapper would cost a reference.
  GdkWindow* const window = gtk_widget_get_window(GTK_WIDGET(window_.gobj()));
  if (!window) return std::nullopt;
  if (const auto root = pointer_.Known()) {
    // GDK keeps a toplevel's position from its configure events: no round trip either.
    const int scale = gdk_window_get_scale_factor(window);
    int left = 0, top = 0;
    gdk_window_get_position(window, &left, &top);
    return forms::Point{root->x / scale - left, root->y / scale - top};
  }
  GdkDisplay* const display = gdk_window_get_display(window);
  GdkDevice* const pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  if (!pointer) return std::nullopt;
  // One query gives the pointer relative to this window: a round trip to the X server.
  int x = 0, y = 0;
  gdk_window_get_device_position(window, pointer, &x, &y, nullptr);
  return forms::Point{x, y};
}

}  // namespace zvr
