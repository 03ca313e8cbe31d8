/*
 * Gives the skin's font as a Pango description listing fallback families, and sets widgets in it
 * through a style class.
 */
#include "forms/skin_font.hpp"

#include "forms/style_class.hpp"

namespace zvr::forms {

Pango::FontDescription SkinFont() {
  return Pango::FontDescription("Liberation Sans, Arial, Sans 8");
}

void UseSkinFont(Gtk::Widget& widget) { AddStyleClass(widget, "zvr-skin-font"); }

}  // namespace zvr::forms
