#include "forms/style_class.hpp"

#include <gdkmm/screen.h>
#include <gtkmm/cssprovider.h>

#include <set>
#include <string>

namespace zvr::forms {

void AddStyleClass(Gtk::Widget& widget, const char* style_class, const char* css) {
  static std::set<std::string> installed;
  if (installed.insert(style_class).second) {
    auto provider = Gtk::CssProvider::create();
    provider->load_from_data(css);
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  widget.get_style_context()->add_class(style_class);
}

}  // namespace zvr::forms
