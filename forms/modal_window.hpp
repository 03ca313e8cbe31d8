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

 private:
  Glib::RefPtr<Glib::MainLoop> loop_;
};

}  // namespace zvr::forms
