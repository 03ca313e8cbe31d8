#include <gdk/gdk.h>
#include <giomm/applicationcommandline.h>
#include <gtkmm/application.h>
#include <gtkmm/messagedialog.h>

#include <clocale>
#include <cstdio>
#include <memory>

#include "app/app.hpp"
#include "core/app/command_line.hpp"
#include "core/glib/owned.hpp"
#include "core/main_window/safety_texts.hpp"
#include "core/program/product.hpp"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

// Without a session bus the program runs on its own, without handing addresses over.
bool SessionBusReachable() {
  zvr::ErrorSlot error;
  const zvr::GObjectPtr<GDBusConnection> bus(
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.Out()));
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

void WarnAboutSandbox(const std::string& problem) {
  std::fprintf(stderr, "zvr-browser: web process sandbox unavailable: %s\n", problem.c_str());
  Gtk::MessageDialog dialog(zvr::SandboxOffText(problem), false, Gtk::MESSAGE_WARNING,
                            Gtk::BUTTONS_OK, true);
  dialog.set_title(zvr::kProductName);
  dialog.run();
}

// The running program: the first command line opens the first windows, every later one (from
// another launch, handed over on the session bus) opens windows of its own.
class Browser {
 public:
  Browser(const Glib::RefPtr<Gtk::Application>& application,
          std::shared_ptr<zvr::SandboxProbe> probe)
      : application_(application), probe_(std::move(probe)) {
    application->signal_startup().connect([this] { OnStartup(); });
    application->signal_command_line().connect(
        [this](const Glib::RefPtr<Gio::ApplicationCommandLine>& line) {
          return OnCommandLine(line);
        },
        false);
  }

  ~Browser() {
    app_.reset();
    // A page stuck in a script must not outlive the program.
    zvr::EndRemainingWebProcesses();
  }

 private:
  void OnStartup() {
    std::setlocale(LC_NUMERIC, "");
    auto config = zvr::AppConfig::Installed();
    config.engine.sandbox_probe = probe_;
    app_ = std::make_unique<zvr::App>(config);
    if (!app_->engine.SandboxProblem().empty()) WarnAboutSandbox(app_->engine.SandboxProblem());
    // The windows are ours, not the toolkit's: the program runs until the last one goes.
    application_->hold();
    app_->LastWindowClosed.connect([this] { application_->release(); });
  }

  int OnCommandLine(const Glib::RefPtr<Gio::ApplicationCommandLine>& command_line) {
    int argc = 0;
    const zvr::OwnedStrv argv(command_line->get_arguments(argc));
    const zvr::CommandLine line = zvr::ParseCommandLine(Arguments(argc, argv.get()));
    if (!started_) {
      started_ = true;
      app_->Start(line.addresses.empty() ? "" : line.addresses.front());
      for (size_t i = 1; i < line.addresses.size(); ++i) app_->OpenWindowOn(line.addresses[i]);
    } else if (line.addresses.empty()) {
      app_->OpenWindowOn("");
    } else {
      for (const std::string& address : line.addresses) app_->OpenWindowOn(address);
    }
    return 0;
  }

  Glib::RefPtr<Gtk::Application> application_;
  std::shared_ptr<zvr::SandboxProbe> probe_;
  std::unique_ptr<zvr::App> app_;
  bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const zvr::CommandLine line = zvr::ParseCommandLine(Arguments(argc, argv));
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
  auto browser = std::make_unique<Browser>(application, probe);
  if (!Register(application)) {
    application =
        Gtk::Application::create(zvr::kApplicationId, flags | Gio::APPLICATION_NON_UNIQUE);
    browser = std::make_unique<Browser>(application, probe);
    Register(application);
  }
  // When another launch runs the windows, run() hands it this command line and ends.
  return application->run(argc, argv);
}
