#pragma once

#include <gtkmm/widget.h>

namespace zvr::forms {

// Gives the widget a style class whose rules, `css`, are installed for the screen on first use.
void AddStyleClass(Gtk::Widget& widget, const char* style_class, const char* css);

}  // namespace zvr::forms
