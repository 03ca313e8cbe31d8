#include "main_window/skin.hpp"

#include <gio/gio.h>

extern "C" GResource* zvr_skin_get_resource(void);

namespace zvr {

Glib::RefPtr<Gdk::Pixbuf> SkinPicture(const std::string& name) {
  // The resource is compiled in; registering it once makes it reachable by path.
  static const bool registered = [] {
    g_resources_register(zvr_skin_get_resource());
    return true;
  }();
  (void)registered;
  return Gdk::Pixbuf::create_from_resource("/zvr/skin/" + name);
}

}  // namespace zvr
