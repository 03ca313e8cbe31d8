#pragma once

#include <glibmm/main.h>
#include <gtkmm/window.h>

namespace zvr::forms {

// A fixed dialog window shown modally: while it is up, no other window of the program takes
// input, but timers and pages go on. ShowModal() returns once the dialog is unloaded.
class ModalWindow : public Gtk::Window {
 public:
  ModalWindow(const Glib::ustring& caption, int client_width, int client_height);

  void ShowModal();
  // Closes the dialog; ShowModal() then returns.
  void Unload();

 protected:
  bool on_delete_event(GdkEventAny* event) override;
  // The client keeps its designed size whatever the theme asks for; controls are clipped.
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;

 private:
  Glib::RefPtr<Glib::MainLoop> loop_;
  int client_width_;
  int client_height_;
};

}  // namespace zvr::forms
