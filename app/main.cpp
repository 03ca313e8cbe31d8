#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtkmm/main.h>
#include <gtkmm/messagedialog.h>

#include <clocale>
#include <cstdio>

#include "app/app.hpp"
#include "core/app/product.hpp"

int main(int argc, char** argv) {
  // Asking bubblewrap takes a while; it answers while the toolkit starts.
  auto sandbox_probe = std::make_shared<zvr::SandboxProbe>(zvr::WebEngine::Options().bubblewrap);
  // The window is placed and the pointer read globally: that needs X11 (XWayland on Wayland).
  gdk_set_allowed_backends("x11");
  Gtk::Main gtk(argc, argv);
  std::setlocale(LC_NUMERIC, "");

  auto config = zvr::AppConfig::Installed();
  config.engine.sandbox_probe = sandbox_probe;
  zvr::App app(config);
  if (!app.engine.SandboxProblem().empty()) {
    const std::string text =
        "Webové stránky běží bez izolace (sandbox), protože ji nelze spustit: " +
        app.engine.SandboxProblem();
    std::fprintf(stderr, "zvr-browser: web process sandbox unavailable: %s\n",
                 app.engine.SandboxProblem().c_str());
    Gtk::MessageDialog dialog(text, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK, true);
    dialog.set_title(zvr::kProductName);
    dialog.run();
  }

  auto loop = Glib::MainLoop::create();
  app.LastWindowClosed.connect([&] { loop->quit(); });
  app.Start();
  loop->run();
  zvr::EndRemainingWebProcesses();
  return 0;
}
