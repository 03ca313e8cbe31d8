#include <gtkmm/entry.h>

#include "core/navigation/zoom.hpp"
#include "main_window/form1.hpp"

namespace zvr {
namespace {

Keystroke KeystrokeOf(const GdkEventKey& event) {
  return {event.keyval, (event.state & GDK_CONTROL_MASK) != 0, (event.state & GDK_MOD1_MASK) != 0,
          (event.state & GDK_SHIFT_MASK) != 0};
}

}  // namespace

bool Form1::on_key_press_event(GdkEventKey* event) {
  // Ours first, before the page or the text field in focus sees the key.
  if (auto command = KeyCommandFor(KeystrokeOf(*event)); command && Run(*command)) return true;
  return Gtk::Window::on_key_press_event(event);
}

bool Form1::on_button_press_event(GdkEventButton* event) {
  return OnButtonPress(event) || Gtk::Window::on_button_press_event(event);
}

bool Form1::OnButtonPress(GdkEventButton* event) {
  if (event->type != GDK_BUTTON_PRESS) return false;
  auto command = MouseButtonCommandFor(event->button);
  return command && Run(*command);
}

bool Form1::on_delete_event(GdkEventAny*) {
  Run(PanelCommand::Close);
  return true;
}

bool Form1::Run(KeyCommand command) {
  Gtk::Entry& address = *address_box.cboAddress.get_entry();
  // The address box and the find field lie under a full-screen page: what is typed into them
  // must be seen, so the window comes back first.
  if (full_screen_ && (command == KeyCommand::FocusAddress || command == KeyCommand::Find)) {
    LeaveFullScreen();
  }
  switch (command) {
    case KeyCommand::Back:
      Run(PanelCommand::Back);
      return true;
    case KeyCommand::Forward:
      Run(PanelCommand::Forward);
      return true;
    case KeyCommand::Reload:
      Run(PanelCommand::Refresh);
      return true;
    case KeyCommand::Escape: {
      // Always out of full screen first, whatever the page is doing.
      if (full_screen_) {
        LeaveFullScreen();
        return true;
      }
      bool handled = false;
      if (find_bar.HasFocus()) {
        find_bar.Close();
        WebBrowser.SetFocus();
        handled = true;
      }
      if (WebBrowser.Busy()) {
        Run(PanelCommand::Stop);
        handled = true;
      }
      if (address.has_focus()) {
        address.set_text(WebBrowser.LocationURL());
        address.select_region(0, -1);
        handled = true;
      }
      // Otherwise the page has it, for its own dialogs and menus.
      return handled;
    }
    case KeyCommand::Print:
      Run(PanelCommand::Print);
      return true;
    case KeyCommand::FocusAddress:
      address.grab_focus();
      address.select_region(0, -1);
      return true;
    case KeyCommand::NewWindow:
      host_.OpenWindow(nullptr);
      return true;
    case KeyCommand::CloseWindow:
      Run(PanelCommand::Close);
      return true;
    case KeyCommand::Home:
      NavigateTo(StartingAddress);
      return true;
    case KeyCommand::ZoomIn:
      ShowZoom(ZoomedIn(zoom_percent_));
      return true;
    case KeyCommand::ZoomOut:
      ShowZoom(ZoomedOut(zoom_percent_));
      return true;
    case KeyCommand::ZoomReset:
      ShowZoom(kNormalZoom);
      return true;
    case KeyCommand::Find:
      find_bar.Open();
      return true;
    case KeyCommand::FindNext:
      find_bar.Next();
      return true;
    case KeyCommand::FindPrevious:
      find_bar.Previous();
      return true;
  }
  return false;
}

void Form1::ShowZoom(int percent) {
  zoom_percent_ = percent;
  WebBrowser.SetZoom(percent / 100.0);
  zoom_level_.set_text(ZoomText(percent));
  zoom_level_.show();
  // A fresh start of the timer keeps the level up while the user goes on zooming.
  zoom_level_timer_.SetEnabled(false);
  zoom_level_timer_.SetEnabled(true);
}

}  // namespace zvr
