/*
 * Builds a fixed-size, non-resizable dialog whose controls sit at set pixel positions in a
 * Gtk::Fixed, with a main loop of its own for ShowModal. Subclasses call Place for each control
 * and then FinishLayout, which adds the client area to the window. ShowModal shows the window and
 * blocks in that loop until Unload, called directly or from the close button, hides it and quits
 * the loop. The preferred-size overrides pin the window to the designed client size.
 */
#include "forms/modal_window.hpp"

#include <gtkmm/messagedialog.h>

#include "core/program/product.hpp"
#include "forms/skin_font.hpp"
#include "forms/style_class.hpp"

namespace zvr::forms {

ModalWindow::ModalWindow(const Glib::ustring& caption, int client_width, int client_height,
                         const Glib::RefPtr<Gdk::Pixbuf>& icon)
    : loop_(Glib::MainLoop::create()), client_width_(client_width), client_height_(client_height) {
  set_title(caption);
  set_icon(icon);
  set_modal(true);
  set_resizable(false);
  set_skip_taskbar_hint(true);
  set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
  set_position(Gtk::WIN_POS_CENTER);
  set_size_request(client_width, client_height);
  AddStyleClass(*this, "zvr-form");
  UseSkinFont(*this);
}

void ModalWindow::Place(Gtk::Widget& widget, int left, int top, int width, int height) {
  widget.set_size_request(width, height);
  client_.put(widget, left, top);
}

void ModalWindow::FinishLayout(const std::vector<Gtk::Widget*>& focus_chain,
                               Gtk::Widget& first_focus) {
  client_.set_focus_chain(focus_chain);
  add(client_);
  first_focus.grab_focus();
}

void ModalWindow::ShowMessage(Gtk::MessageType type, const Glib::ustring& text,
                              const Glib::ustring& secondary_text) {
  // A modal dialog over this one with a single OK button; run() blocks in its own loop until it is
  // closed.
  Gtk::MessageDialog message(*this, text, false, type, Gtk::BUTTONS_OK, true);
  message.set_title(kProductName);
  if (!secondary_text.empty()) message.set_secondary_text(secondary_text);
  message.run();
}

void ModalWindow::ShowModal() {
  Show();
  loop_->run();
}

void ModalWindow::Show() {
  show_all();
  present();
}

void ModalWindow::Unload() {
  hide();
  RedrawOtherWindows();
  // Checked because after Show() alone, or a second Unload, no loop is running.
  if (loop_->is_running()) loop_->quit();
}

void ModalWindow::RedrawOtherWindows() {
  // Without a compositor the windows under the dialog are not always told what it uncovered:
  // they draw themselves again whole.
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window != this && window->get_mapped()) window->queue_draw();
  }
}

Gtk::SizeRequestMode ModalWindow::get_request_mode_vfunc() const {
  // With a constant size the toolkit asks only for the preferred width and height below, both the
  // designed client size.
  return Gtk::SIZE_REQUEST_CONSTANT_SIZE;
}

void ModalWindow::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = natural = client_width_;
}

void ModalWindow::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = client_height_;
}

bool ModalWindow::on_delete_event(GdkEventAny*) {
  Unload();
  // Returning true stops the default destruction: the window is only hidden, so it can be shown
  // again.
  return true;
}

}  // namespace zvr::forms
