/*
 * Adds a skin style class to a widget, first putting the skin's stylesheet in use.
 */
#include "forms/style_class.hpp"

#include "assets/skin.hpp"

namespace zvr::forms {

void AddStyleClass(Gtk::Widget& widget, const char* style_class) {
  UseSkinStylesheet();
  widget.get_style_context()->add_class(style_class);
}

}  // namespace zvr::forms
