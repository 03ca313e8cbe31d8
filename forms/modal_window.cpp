#include "forms/modal_window.hpp"

namespace zvr::forms {

ModalWindow::ModalWindow(const Glib::ustring& caption, int client_width, int client_height)
    : loop_(Glib::MainLoop::create()) {
  set_title(caption);
  set_modal(true);
  set_resizable(false);
  set_skip_taskbar_hint(true);
  set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
  set_position(Gtk::WIN_POS_CENTER);
  set_size_request(client_width, client_height);
}

void ModalWindow::ShowModal() {
  show_all();
  present();
  loop_->run();
}

void ModalWindow::Unload() {
  hide();
  if (loop_->is_running()) loop_->quit();
}

bool ModalWindow::on_delete_event(GdkEventAny*) {
  Unload();
  return true;
}

}  // namespace zvr::forms
