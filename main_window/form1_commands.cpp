#include <gtkmm/entry.h>

#include "main_window/form1.hpp"

namespace zvr {

void Form1::Run(PanelCommand command) {
  if (command == PanelCommand::RefreshStop) {
    command = WebBrowser.Busy() ? PanelCommand::Stop : PanelCommand::Refresh;
  }
  if (PlaysPanelSound(command)) PlayPanelSound();
  switch (command) {
    case PanelCommand::Back:
      title_.StartBusyPoll();
      // With no earlier page nothing happens; the busy poll rewrites the title.
      return WebBrowser.GoBack();
    case PanelCommand::Forward:
      title_.StartBusyPoll();
      return WebBrowser.GoForward();
    case PanelCommand::RefreshStop:
    case PanelCommand::Refresh:
      // The busy poll updates the title when the reload is over.
      title_.StartBusyPoll();
      return WebBrowser.Refresh();
    case PanelCommand::Stop:
      title_.StopBusyPoll();
      WebBrowser.Stop();
      return title_.ApplyTitleRule();
    case PanelCommand::Print:
      // Straight to the engine, so printing works wherever the keyboard focus is.
      return WebBrowser.Print(gobj());
    case PanelCommand::About:
      return host_.ShowDialog(Dialog::About);
    case PanelCommand::SoundSettings:
      return host_.ShowDialog(Dialog::SoundSettings);
    case PanelCommand::Minimize:
      return iconify();
    case PanelCommand::Close:
      return host_.CloseWindow(*this);
  }
}

void Form1::ConnectKeys() {
  // Each key runs the same command as its chevron or button, with the same panel sound.
  const std::pair<KeyCommand, PanelCommand> panel_keys[] = {
      {KeyCommand::Back, PanelCommand::Back},         {KeyCommand::Forward, PanelCommand::Forward},
      {KeyCommand::Reload, PanelCommand::Refresh},    {KeyCommand::Print, PanelCommand::Print},
      {KeyCommand::CloseWindow, PanelCommand::Close},
  };
  for (const auto& [key, command] : panel_keys) {
    keys_.Take(key, [this, command = command] { Run(command); });
  }
  keys_.On(KeyCommand::Escape, [this] { return OnEscape(); });
  keys_.Take(KeyCommand::FocusAddress, [this] {
    LeaveFullScreenToType();
    Gtk::Entry& address = *address_box_.cboAddress.get_entry();
    address.grab_focus();
    address.select_region(0, -1);
  });
  keys_.Take(KeyCommand::NewWindow, [this] { host_.OpenWindow(nullptr); });
  keys_.Take(KeyCommand::Home, [this] { NavigateTo(StartingAddress); });
  keys_.Take(KeyCommand::ZoomIn, [this] { zoom_.ZoomIn(); });
  keys_.Take(KeyCommand::ZoomOut, [this] { zoom_.ZoomOut(); });
  keys_.Take(KeyCommand::ZoomReset, [this] { zoom_.Reset(); });
  keys_.Take(KeyCommand::Find, [this] {
    LeaveFullScreenToType();
    find_bar_.Open();
  });
  keys_.Take(KeyCommand::FindNext, [this] { find_bar_.Next(); });
  keys_.Take(KeyCommand::FindPrevious, [this] { find_bar_.Previous(); });
}

void Form1::LeaveFullScreenToType() {
  if (full_screen_.IsOn()) full_screen_.Leave();
}

bool Form1::OnEscape() {
  // Always out of full screen first, whatever the page is doing.
  if (full_screen_.IsOn()) {
    full_screen_.Leave();
    return true;
  }
  bool handled = false;
  if (find_bar_.HasFocus()) {
    find_bar_.Close();
    WebBrowser.SetFocus();
    handled = true;
  }
  if (WebBrowser.Busy()) {
    Run(PanelCommand::Stop);
    handled = true;
  }
  Gtk::Entry& address = *address_box_.cboAddress.get_entry();
  if (address.has_focus()) {
    address.set_text(WebBrowser.LocationURL());
    address.select_region(0, -1);
    handled = true;
  }
  // Otherwise the page has it, for its own dialogs and menus.
  return handled;
}

bool Form1::on_key_press_event(GdkEventKey* event) {
  // Ours first, before the page or the text field in focus sees the key.
  return keys_.KeyPress(*event) || Gtk::Window::on_key_press_event(event);
}

bool Form1::on_button_press_event(GdkEventButton* event) {
  return keys_.ButtonPress(*event) || Gtk::Window::on_button_press_event(event);
}

bool Form1::on_delete_event(GdkEventAny*) {
  Run(PanelCommand::Close);
  return true;
}

}  // namespace zvr
