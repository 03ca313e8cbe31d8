#pragma once

#include <gdkmm/pixbuf.h>
#include <glibmm/main.h>
#include <gtkmm/fixed.h>
#include <gtkmm/window.h>

#include <string>
#include <vector>

namespace zvr::forms {

// A fixed dialog window shown modally: while it is up, no other window of the program takes
// input, but timers and pages go on. ShowModal() returns once the dialog is unloaded.
class ModalWindow : public Gtk::Window {
 public:
  ModalWindow(const Glib::ustring& caption, int client_width, int client_height,
              const Glib::RefPtr<Gdk::Pixbuf>& icon);

  void ShowModal();
  // Shows the dialog modally too, but returns at once.
  void Show();
  // Closes the dialog; ShowModal() then returns.
  void Unload();

  // A message box over this dialog, captioned with the program's name; returns when closed.
  void ShowMessage(Gtk::MessageType type, const Glib::ustring& text,
                   const Glib::ustring& secondary_text = "");

 protected:
  // Puts a control at its designed place in client pixels; a width of -1 is what it needs.
  void Place(Gtk::Widget& widget, int left, int top, int width, int height);
  // After the controls are placed: the tab order, and the control that has the focus first.
  void FinishLayout(const std::vector<Gtk::Widget*>& focus_chain, Gtk::Widget& first_focus);

  bool on_delete_event(GdkEventAny* event) override;
  // The client keeps its designed size whatever the theme asks for; controls are clipped.
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;

 private:
  void RedrawOtherWindows();

  Glib::RefPtr<Glib::MainLoop> loop_;
  Gtk::Fixed client_;
  int client_width_;
  int client_height_;
};

}  // namespace zvr::forms
