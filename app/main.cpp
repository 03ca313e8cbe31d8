#include <gdk/gdk.h>
#include <gtkmm/application.h>

#include <cstdio>
#include <memory>

#include "app/browser.hpp"
#include "core/app/command_line.hpp"
#include "core/glib/owned.hpp"
#include "core/program/product.hpp"
#include "webview/web_engine.hpp"

namespace {

// Without a session bus the program runs on its own, without handing addresses over.
bool SessionBusReachable() {
  zvr::ErrorSlot error;
  const auto bus = zvr::Adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.Out()));
  return bus != nullptr;
}

bool Register(const Glib::RefPtr<Gtk::Application>& application) {
  try {
    return application->register_application();
  } catch (const Glib::Error& error) {
    std::fprintf(stderr, "zvr-browser: %s\n", error.what().c_str());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const zvr::CommandLine line = zvr::ParseCommandLine(zvr::ArgumentsAfterProgram(argc, argv));
  if (!line.error.empty()) {
    std::fprintf(stderr, "zvr-browser: %s\nTry 'zvr-browser --help'.\n", line.error.c_str());
    return zvr::kUsageExitStatus;
  }
  if (line.help || line.version) {
    std::fputs(line.help ? zvr::HelpText().c_str() : (zvr::VersionLine() + "\n").c_str(), stdout);
    return 0;
  }

  // The window is placed and the pointer read globally: that needs X11 (XWayland on Wayland).
  gdk_set_allowed_backends("x11");
  g_set_prgname("zvr-browser");
  gdk_set_program_class("zvr-browser");
  auto flags = Gio::APPLICATION_HANDLES_COMMAND_LINE;
  if (!SessionBusReachable()) flags |= Gio::APPLICATION_NON_UNIQUE;
  // Asking bubblewrap takes a while; it answers while the toolkit starts.
  auto probe = std::make_shared<zvr::SandboxProbe>(zvr::WebEngine::Options().bubblewrap);
  auto application = Gtk::Application::create(zvr::kApplicationId, flags);
  // Registering starts the program when this launch is the first: the handlers come first.
  auto browser = std::make_unique<zvr::Browser>(application, probe);
  if (!Register(application)) {
    application =
        Gtk::Application::create(zvr::kApplicationId, flags | Gio::APPLICATION_NON_UNIQUE);
    browser = std::make_unique<zvr::Browser>(application, probe);
    Register(application);
  }
  // When another launch runs the windows, run() hands it this command line and ends.
  return application->run(argc, argv);
}
