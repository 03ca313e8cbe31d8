/*
 * Gives the program access to the skin compiled into the executable as a GResource: single
 * pictures decoded on demand, and the stylesheet applied to the default screen. Both entry points
 * call RegisterSkin first, whose function-local static registers the resource once before any
 * /zvr/skin/ path is looked up. Decoded pictures stay in a map for the life of the process.
 */
#include "assets/skin.hpp"

#include <gdkmm/screen.h>
#include <gio/gio.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

#include <map>

extern "C" GResource* zvr_skin_get_resource(void);

namespace zvr {
namespace {

// The resource is compiled in; registering it once makes it reachable by path.
struct SkinRegistration {
  SkinRegistration() { g_resources_register(zvr_skin_get_resource()); }
};

void RegisterSkin() { static const SkinRegistration registration; }

}  // namespace

Glib::RefPtr<Gdk::Pixbuf> SkinPicture(const std::string& name) {
  RegisterSkin();
  static std::map<std::string, Glib::RefPtr<Gdk::Pixbuf>> decoded;
  // For a new name, operator[] inserts an empty pointer that the check below fills, so each name
  // is decoded once.
  auto& picture = decoded[name];
  if (!picture) picture = Gdk::Pixbuf::create_from_resource("/zvr/skin/" + name);
  return picture;
}

void UseSkinStylesheet() {
  static bool installed = false;
  if (installed) return;
  RegisterSkin();
  auto provider = Gtk::CssProvider::create();
  provider->load_from_resource("/zvr/skin/skin.css");
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The flag is set only after the provider has been added to the screen.
  installed = true;
}

}  // namespace zvr
