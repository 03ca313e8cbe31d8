#pragma once

#include <gtkmm/widget.h>
#include <pangomm/fontdescription.h>

namespace zvr::forms {

// The face the skin and its dialogs were laid out for: 8 pt of Liberation Sans, which has
// Arial's widths; other faces stand in where it is missing.
Pango::FontDescription SkinFont();

// Sets the widget, and what it holds, in that face.
void UseSkinFont(Gtk::Widget& widget);

}  // namespace zvr::forms
