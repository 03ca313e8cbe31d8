#include <gdkmm/display.h>
#include <gdkmm/monitor.h>

#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"

namespace zvr {

// The engine tells the window before it makes it full screen or back: the window lays out the
// page alone over the whole screen, or itself again, and the engine goes on.
void Form1::OnFullScreenChange(bool full_screen) {
  if (full_screen == full_screen_) return;
  full_screen_ = full_screen;
  Gtk::Widget& view = WebBrowser.Widget();
  if (full_screen) {
    Gdk::Rectangle screen(0, 0, layout::kClientWidth, layout::kClientHeight);
    if (auto monitor = get_display()->get_monitor_at_window(get_window())) {
      monitor->get_geometry(screen);
    }
    find_bar.Close();
    download_bar.SetPageFullScreen(true);
    zoom_level_.hide();
    banner.hide();
    address_box.cboAddress.hide();
    client_.move(view, 0, 0);
    view.set_size_request(screen.get_width(), screen.get_height());
    client_.set_size(screen.get_width(), screen.get_height());
    client_.set_size_request(screen.get_width(), screen.get_height());
    // Also without a window manager to do it.
    move(screen.get_x(), screen.get_y());
    WebBrowser.SetFocus();
    full_screen_hint.Show(screen.get_width());
    return;
  }
  full_screen_hint.Hide();
  unfullscreen();
  view.set_size_request(layout::kWebView.width, layout::kWebView.height);
  client_.move(view, layout::kWebView.left, layout::kWebView.top);
  client_.set_size(layout::kClientWidth, layout::kClientHeight);
  client_.set_size_request(layout::kClientWidth, layout::kClientHeight);
  banner.show();
  address_box.cboAddress.show();
  download_bar.SetPageFullScreen(false);
  move(0, 0);
}

void Form1::LeaveFullScreen() {
  WebBrowser.ExitFullScreen();
  OnFullScreenChange(false);
}

}  // namespace zvr
