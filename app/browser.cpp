/*
 * Connects a Gtk::Application's startup and command-line signals to the program. On startup it
 * builds the App from the installed configuration, sharing the sandbox probe started in main. It
 * warns once when the web sandbox is unavailable, and it holds the application until the last main
 * window closes. Each command line then opens windows: the first one starts the App, and each
 * later one opens further windows on the given addresses. Destruction tears the App down before
 * ending any web processes still left.
 */
#include "app/browser.hpp"

#include <gtkmm/messagedialog.h>

#include <clocale>
#include <cstdio>

#include "core/app/command_line.hpp"
#include "core/main_window/safety_texts.hpp"
#include "core/program/product.hpp"
#include "webview/web_processes.hpp"

namespace zvr {
namespace {

void WarnAboutSandbox(const std::string& problem) {
  std::fprintf(stderr, "zvr-browser: web process sandbox unavailable: %s\n", problem.c_str());
  // The modal dialog runs its own loop, so startup waits here until the user dismisses the
  // warning.
  Gtk::MessageDialog dialog(SandboxOffText(problem), false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK,
                            true);
  dialog.set_title(kProductName);
  dialog.run();
}

}  // namespace

Browser::Browser(const Glib::RefPtr<Gtk::Application>& application,
                 std::shared_ptr<SandboxProbe> probe)
    : application_(application), probe_(std::move(probe)) {
  application->signal_startup().connect([this] { OnStartup(); });
  // Passing false connects this handler before the default one, and its return value becomes the
  // launch's exit status.
  application->signal_command_line().connect(
      [this](const Glib::RefPtr<Gio::ApplicationCommandLine>& line) { return OnCommandLine(line); },
      false);
}

Browser::~Browser() {
  // Resetting the App first closes the windows and the engine; only then are any surviving web
  // processes ended.
  app_.reset();
  // A page stuck in a script must not outlive the program.
  EndRemainingWebProcesses();
}

void Browser::OnStartup() {
  // Only numeric formatting takes the environment's locale; the other categories stay as they
  // were.
  std::setlocale(LC_NUMERIC, "");
  auto config = AppConfig::Installed();
  config.engine.sandbox_probe = probe_;
  app_ = std::make_unique<App>(config);
  // An empty problem text means the sandbox is in place, so nothing is shown.
  if (!app_->engine.SandboxProblem().empty()) WarnAboutSandbox(app_->engine.SandboxProblem());
  // The windows are ours, not the toolkit's: the program runs until the last one goes.
  application_->hold();
  // This release balances the hold above; once it drops, run() can return.
  app_->LastWindowClosed.connect([this] { application_->release(); });
}

int Browser::OnCommandLine(const Glib::RefPtr<Gio::ApplicationCommandLine>& command_line) {
  int argc = 0;
  // OwnedStrv frees the argument vector when this handler returns.
  const OwnedStrv argv(command_line->get_arguments(argc));
  const CommandLine line = ParseCommandLine(ArgumentsAfterProgram(argc, argv.get()));
  // The primary instance receives its own launch's command line too; only that first one goes
  // through Start.
  if (!started_) {
    started_ = true;
    // The first address, or an empty one meaning the start page, goes to Start; each further
    // address gets a window of its own.
    app_->Start(line.addresses.empty() ? "" : line.addresses.front());
    for (size_t i = 1; i < line.addresses.size(); ++i) app_->OpenWindowOn(line.addresses[i]);
  } else if (line.addresses.empty()) {
    // A later launch without addresses still opens one window, on an empty address.
    app_->OpenWindowOn("");
  } else {
    for (const std::string& address : line.addresses) app_->OpenWindowOn(address);
  }
  return 0;
}

}  // namespace zvr
