#include "assets/skin.hpp"

#include <gio/gio.h>

#include <map>

extern "C" GResource* zvr_skin_get_resource(void);

namespace zvr {

Glib::RefPtr<Gdk::Pixbuf> SkinPicture(const std::string& name) {
  // The resource is compiled in; registering it once makes it reachable by path.
  static const bool registered = [] {
    g_resources_register(zvr_skin_get_resource());
    return true;
  }();
  (void)registered;
  static std::map<std::string, Glib::RefPtr<Gdk::Pixbuf>> decoded;
  auto& picture = decoded[name];
  if (!picture) picture = Gdk::Pixbuf::create_from_resource("/zvr/skin/" + name);
  return picture;
}

}  // namespace zvr
