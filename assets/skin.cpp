#include "assets/skin.hpp"

#include <gio/gio.h>

#include <map>

extern "C" GResource* zvr_skin_get_resource(void);

namespace zvr {
namespace {

// The resource is compiled in; registering it once makes it reachable by path.
struct SkinRegistration {
  SkinRegistration() { g_resources_register(zvr_skin_get_resource()); }
};

}  // namespace

Glib::RefPtr<Gdk::Pixbuf> SkinPicture(const std::string& name) {
  static const SkinRegistration registration;
  static std::map<std::string, Glib::RefPtr<Gdk::Pixbuf>> decoded;
  auto& picture = decoded[name];
  if (!picture) picture = Gdk::Pixbuf::create_from_resource("/zvr/skin/" + name);
  return picture;
}

}  // namespace zvr
