#pragma once

#include <giomm/applicationcommandline.h>
#include <gtkmm/application.h>

#include <memory>

#include "app/app.hpp"
#include "webview/sandbox_probe.hpp"

namespace zvr {

// The running program: the first command line opens the first windows, every later one (from
// another launch, handed over on the session bus) opens windows of its own.
class Browser {
 public:
  Browser(const Glib::RefPtr<Gtk::Application>& application, std::shared_ptr<SandboxProbe> probe);
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

 private:
  void OnStartup();
  int OnCommandLine(const Glib::RefPtr<Gio::ApplicationCommandLine>& command_line);

  Glib::RefPtr<Gtk::Application> application_;
  std::shared_ptr<SandboxProbe> probe_;
  std::unique_ptr<App> app_;
  bool started_ = false;
};

}  // namespace zvr
