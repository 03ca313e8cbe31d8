#pragma once

#include <gtkmm/widget.h>

namespace zvr::forms {

// Gives the widget a style class of the skin's stylesheet, which is put in place for the screen
// with the first one.
void AddStyleClass(Gtk::Widget& widget, const char* style_class);

}  // namespace zvr::forms
