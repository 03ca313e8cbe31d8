// The browser's platform without the browser: one gtkmm application window (registered on the
// session bus like the browser) holding one web view whose engine is set up as the browser's is
// (own data folders, certificate errors fatal, no third-party cookies, tracking prevention,
// sandbox when asked). The launch benchmark compares with it to tell what the toolkit and those
// settings cost from what the browser's own work does.
//
//   bench_bare_gtkmm [--sandbox] URL

#include <gtkmm/application.h>
#include <gtkmm/window.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "bare_arguments.hpp"

namespace {

WebKitWebContext* EngineLikeTheBrowsers(bool sandbox) {
  const std::string data = std::string(g_get_user_data_dir()) + "/bench-bare-gtkmm";
  const std::string cache = std::string(g_get_user_cache_dir()) + "/bench-bare-gtkmm";
  WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  webkit_website_data_manager_set_tls_errors_policy(data_manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  g_mkdir_with_parents(data.c_str(), 0700);
  WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(data_manager);
  webkit_cookie_manager_set_persistent_storage(cookies, (data + "/cookies.sqlite").c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  webkit_cookie_manager_set_accept_policy(cookies, WEBKIT_COOKIE_POLICY_ACCEPT_NO_THIRD_PARTY);
  webkit_website_data_manager_set_itp_enabled(data_manager, TRUE);
  webkit_web_context_set_sandbox_enabled(context, sandbox);
  g_object_unref(data_manager);
  return context;
}

}  // namespace

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  const auto arguments = ParseBareArguments(argc, argv);
  if (!arguments) return 2;
  const bool sandbox = arguments->sandbox;
  const char* uri = arguments->uri;

  auto application = Gtk::Application::create("org.zelvaron.BenchBareGtkmm",
                                              Gio::APPLICATION_HANDLES_COMMAND_LINE);
  std::unique_ptr<Gtk::Window> window;
  application->signal_command_line().connect(
      [&](const Glib::RefPtr<Gio::ApplicationCommandLine>&) {
        WebKitWebContext* context = EngineLikeTheBrowsers(sandbox);
        window = std::make_unique<Gtk::Window>();
        window->set_default_size(1024, 740);
        window->move(0, 0);
        GtkWidget* view = webkit_web_view_new_with_context(context);
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
        window->add(*Glib::wrap(view));
        window->show_all();
        application->add_window(*window);
        return 0;
      },
      false);
  application->register_application();
  return application->run(1, argv);
}
